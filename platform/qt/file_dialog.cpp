// File dialogs on QFileDialog.
#include "file_dialog.h"

#include <QColorDialog>
#include <QFileDialog>

namespace platform {

namespace {
// The hook is built on first use, so it exists however early a caller sets it. An empty function
// means real dialogs are shown.
FileDialogInterceptor& interceptor()
{
    static FileDialogInterceptor hook;
    return hook;
}
} // namespace

// Splits the list at each bar and takes the parts two by two: "Images|*.bmp;*.png|All|*.*" gives
// "Images (*.bmp *.png)" and "All (*)".
QStringList qtNameFilters(std::string_view filter)
{
    const QStringList parts = QString::fromUtf8(filter.data(), qsizetype(filter.size())).split(QLatin1Char('|'));
    QStringList out;
    // A last name without patterns has no partner and is left out; a pair with a blank name or no
    // patterns is skipped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (name.isEmpty() || patterns.isEmpty())
            continue;
        // "*.*" is every file, as the programs mean it; to Qt it would hide names without a dot.
        for (QString& pattern : patterns)
            if (pattern.trimmed() == QStringLiteral("*.*"))
                pattern = QStringLiteral("*");
        // Qt takes the patterns from the last parenthesised part, which the dialogs then hide
        // (HideNameFilterDetails): the name shows as the program wrote it.
        out << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

void setNameFilters(QFileDialog& dialog, std::string_view filter)
{
    const QStringList filters = qtNameFilters(filter);
    // Without one usable pair the dialog keeps the filters it already has.
    if (filters.isEmpty())
        return;
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
}

void setFileDialogInterceptor(FileDialogInterceptor hook) { interceptor() = std::move(hook); }

std::optional<std::string> chooseFile(QWidget* parent, const FileDialogRequest& request)
{
    // The hook answers before any widget is made, so the parent plays no part then.
    if (interceptor())
        return interceptor()(request);

    QFileDialog dialog(parent, QString::fromStdString(request.title), QString::fromStdString(request.folder));
    // A folder request returns from this branch, so its filter and confirmOverwrite have no
    // effect.
    if (request.kind == FileDialogRequest::Kind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().front().toStdString();
    }
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a file that does not exist yet; an open may not.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt's option is the negative of the request's flag, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    setNameFilters(dialog, request.filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

namespace {
ColourDialogInterceptor& colourInterceptor()
{
    static ColourDialogInterceptor hook;
    return hook;
}
} // namespace

void setColourDialogInterceptor(ColourDialogInterceptor hook) { colourInterceptor() = std::move(hook); }

std::optional<unsigned> chooseColour(QWidget* parent, unsigned initial)
{
    if (colourInterceptor())
        return colourInterceptor()(initial);
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(QRgb(initial)), parent);
    // Cancelling the colour dialog gives an invalid colour, which is how it differs from choosing
    // black.
    if (!chosen.isValid())
        return std::nullopt;
    // rgb() carries an opaque alpha in its top byte, so 0xFF102030 is cut to 0x102030, the same
    // form as initial.
    return unsigned(chosen.rgb() & 0xFFFFFFu);
}

} // namespace platform
