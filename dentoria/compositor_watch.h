// Whether a compositing manager blends the toy's windows with the desktop, followed while the toy
// runs: one may stop or start at any time, and the windows must then be shaped or unshaped.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

namespace dentoria {

class CompositorWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // On the main thread, once the application exists.
    explicit CompositorWatch(QObject* parent = nullptr);
    ~CompositorWatch() override;

    bool runs() const { return runs_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void changed(bool runs);

private:
    bool runs_ = true;
    std::uint32_t selection_ = 0; // the atom _NET_WM_CM_S0
    std::uint32_t window_ = 0;    // ours, told of every change of the selection's owner
    std::uint8_t notifyEvent_ = 0; // the XFixes selection notify's event code
};

} // namespace dentoria
