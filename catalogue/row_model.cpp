// A read-only list model over a vector. A GtkListStore makes every row a chain of GTK
// allocations and announces each one as it goes in, and frees them one by one: for 20 000 books
// that was most of the time an "Ouvrir..." took. Here a row is found by its index, nothing is
// announced since nothing ever changes, and the rows go as one vector.
#include "row_model.h"

#include <utility>

namespace catalogue {

namespace {

// The GObject must stay the first member: GObject and the casts below treat a pointer to it as a
// pointer to the whole struct.
struct RowModel {
    GObject parent;
    int textColumns;
    gint stamp;
    std::vector<ListRow>* rows; // owned; GObject memory knows no constructors
};

struct RowModelClass {
    GObjectClass parent;
};

GType rowModelType();

RowModel* asModel(GtkTreeModel* model) { return reinterpret_cast<RowModel*>(model); }

// An iterator names a row by its index; the stamp tells this model's iterators from others'.
bool rowOf(GtkTreeModel* model, GtkTreeIter* iter, std::size_t& index)
{
    RowModel* m = asModel(model);
    // pointAt() marks a dead iterator with stamp 0, which no model carries, so such an iterator is
    // refused here as well as one of another model.
    if (iter == nullptr || iter->stamp != m->stamp)
        return false;
    index = std::size_t(GPOINTER_TO_UINT(iter->user_data));
    return index < m->rows->size();
}

// Sets the iterator on a row, or kills it with stamp 0 when the index is past the end. With 3
// rows, index 2 succeeds and index 3 returns FALSE, which is how a walk by next() stops.
gboolean pointAt(GtkTreeModel* model, GtkTreeIter* iter, std::size_t index)
{
    RowModel* m = asModel(model);
    if (index >= m->rows->size()) {
        iter->stamp = 0;
        return FALSE;
    }
    iter->stamp = m->stamp;
    iter->user_data = GUINT_TO_POINTER(guint(index));
    iter->user_data2 = nullptr;
    iter->user_data3 = nullptr;
    return TRUE;
}

// Iterators may be declared persistent because they hold only an index and the rows never move.
GtkTreeModelFlags flags(GtkTreeModel*) { return GtkTreeModelFlags(GTK_TREE_MODEL_LIST_ONLY | GTK_TREE_MODEL_ITERS_PERSIST); }

gint columnCount(GtkTreeModel* model) { return asModel(model)->textColumns + 1; }

// With two text columns, columns 0 and 1 are strings and column 2 is the integer id.
GType columnType(GtkTreeModel* model, gint column)
{
    return column < asModel(model)->textColumns ? G_TYPE_STRING : G_TYPE_INT;
}

gboolean iterAtPath(GtkTreeModel* model, GtkTreeIter* iter, GtkTreePath* path)
{
    if (gtk_tree_path_get_depth(path) != 1) {
        iter->stamp = 0;
        return FALSE;
    }
    const gint index = gtk_tree_path_get_indices(path)[0];
    return index >= 0 ? pointAt(model, iter, std::size_t(index)) : FALSE;
}

GtkTreePath* pathOf(GtkTreeModel* model, GtkTreeIter* iter)
{
    std::size_t index = 0;
    if (!rowOf(model, iter, index))
        return nullptr;
    return gtk_tree_path_new_from_indices(gint(index), -1);
}

void valueOf(GtkTreeModel* model, GtkTreeIter* iter, gint column, GValue* value)
{
    RowModel* m = asModel(model);
    // The value gets its type before the iterator is checked, so a refused call still leaves the
    // caller an initialised value, holding the default of that type.
    g_value_init(value, columnType(model, column));
    std::size_t index = 0;
    // A column equal to textColumns is the id, hence the strict comparison.
    if (!rowOf(model, iter, index) || column < 0 || column > m->textColumns)
        return;
    const ListRow& row = (*m->rows)[index];
    if (column < m->textColumns)
        g_value_set_string(value, row.texts[std::size_t(column)].c_str());
    else
        g_value_set_int(value, row.id);
}

gboolean next(GtkTreeModel* model, GtkTreeIter* iter)
{
    std::size_t index = 0;
    if (!rowOf(model, iter, index)) {
        iter->stamp = 0;
        return FALSE;
    }
    return pointAt(model, iter, index + 1);
}

gboolean nthChild(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent, gint n)
{
    // A flat list has children under the null parent only, which stands for the root.
    if (parent != nullptr || n < 0) {
        iter->stamp = 0;
        return FALSE;
    }
    return pointAt(model, iter, std::size_t(n));
}

gboolean firstChild(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent)
{
    return nthChild(model, iter, parent, 0);
}

gboolean hasChild(GtkTreeModel*, GtkTreeIter*) { return FALSE; }

gint childCount(GtkTreeModel* model, GtkTreeIter* iter)
{
    // A null iterator asks for the number of top-level rows; a row itself has no children.
    return iter == nullptr ? gint(asModel(model)->rows->size()) : 0;
}

gboolean parentOf(GtkTreeModel*, GtkTreeIter* iter, GtkTreeIter*)
{
    iter->stamp = 0;
    return FALSE;
}

void initTreeModel(gpointer face, gpointer)
{
    auto* tree = static_cast<GtkTreeModelIface*>(face);
    tree->get_flags = flags;
    tree->get_n_columns = columnCount;
    tree->get_column_type = columnType;
    tree->get_iter = iterAtPath;
    tree->get_path = pathOf;
    tree->get_value = valueOf;
    tree->iter_next = next;
    tree->iter_children = firstChild;
    tree->iter_has_child = hasChild;
    tree->iter_n_children = childCount;
    tree->iter_nth_child = nthChild;
    tree->iter_parent = parentOf;
}

GObjectClass* parentClass = nullptr;

void finalize(GObject* object)
{
    // GObject releases the struct as plain memory and runs no destructor, so the vector has to go
    // here, before the parent's finalize.
    delete reinterpret_cast<RowModel*>(object)->rows;
    parentClass->finalize(object);
}

void initClass(gpointer klass, gpointer)
{
    parentClass = G_OBJECT_CLASS(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = finalize;
}

GType rowModelType()
{
    // The static local registers the type once, on the first call, and later calls reuse it. The
    // interface is added before an instance can exist.
    static const GType type = [] {
        const GType t = g_type_register_static_simple(G_TYPE_OBJECT, "CatalogueRowModel", sizeof(RowModelClass),
                                                       initClass, sizeof(RowModel), nullptr, GTypeFlags(0));
        const GInterfaceInfo treeModel = {initTreeModel, nullptr, nullptr};
        g_type_add_interface_static(t, GTK_TYPE_TREE_MODEL, &treeModel);
        return t;
    }();
    return type;
}

} // namespace

GtkTreeModel* newRowModel(int textColumns, std::vector<ListRow> rows)
{
    static gint stamps = 0;
    auto* model = static_cast<RowModel*>(g_object_new(rowModelType(), nullptr));
    model->textColumns = textColumns;
    // Zero is skipped because it marks a dead iterator. Successive models get different stamps, 1
    // then 2, so an iterator kept from a replaced list is refused by the new one.
    model->stamp = ++stamps == 0 ? ++stamps : stamps;
    model->rows = new std::vector<ListRow>(std::move(rows));
    return GTK_TREE_MODEL(model);
}

} // namespace catalogue
