/*
 * Keeps a table of shapes and a line box in step, each rewritten from the other. A change of the
 * box's text runs fill(), which rebuilds the rows from the parsed list; an edited cell and an
 * added or removed row run write(), which joins the rows back into one text. They share
 * `writing_`: while it is set, the handlers of both change signals do nothing, so that an update
 * of one side does not start one of the other.
 */
#include "app/calculators/shapes_table.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <vector>

#include "app/qt_text.h"
#include "core/calculators/shape_list.h"

namespace voltaro {
namespace {

// `Columns` stays last, as its value, 5, is the column count. The two size columns must stay
// adjacent: fitSizes() takes column - FirstSizeColumn, 0 or 1, as the index of the size's name.
enum Column { KindColumn, FirstSizeColumn, SecondSizeColumn, HeightColumn, PotentialColumn, Columns };

QString cellText(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    // A cell may have no item, as in a row just inserted; it reads as empty.
    return item ? item->text().trimmed() : QString();
}

QString sizeHeader(std::string_view name)
{
    return name.empty() ? QString() : qText(name) + " (cm)";
}

// The kind picked from the list when its cell is edited.
class KindDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* kinds = new QComboBox(parent);
        for (const std::string_view name : shapeKindNames())
            kinds->addItem(qText(name));
        // A kind picked, by its first letter or from the list, is the cell's at once.
        connect(kinds, &QComboBox::activated, this, [this, kinds] {
            // The casts are needed because createEditor() is const and the signals are not. The
            // commit goes first, while the editor still holds the text to be stored.
            emit const_cast<KindDelegate*>(this)->commitData(kinds);
            emit const_cast<KindDelegate*>(this)->closeEditor(kinds);
        });
        return kinds;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto& kinds = static_cast<QComboBox&>(*editor);
        const QString kind = index.data().toString();
        // A kind the list does not know stays as typed, for the calculation to refuse by name.
        if (kinds.findText(kind) < 0)
            kinds.addItem(kind);
        kinds.setCurrentText(kind);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

}  // namespace

ShapesTable::ShapesTable(QTableWidget& table, QLineEdit& text, QPushButton& add, QPushButton& remove)
    : QObject(&table), table_(table), text_(text)
{
    table_.setColumnCount(Columns);
    table_.setHorizontalHeaderLabels({"Kind", "Size (cm)", "Size (cm)", "Height (cm)", "Potential (× V)"});
    // Rows a line high and the columns sharing the table's width, so that the
    // default assembly shows whole, with no sideways scrolling.
    table_.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_.verticalHeader()->setDefaultSectionSize(table_.fontMetrics().height() + 6);
    table_.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_.horizontalHeader()->setSectionResizeMode(KindColumn, QHeaderView::ResizeToContents);
    table_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table does not take ownership of a delegate, so the table is made its parent.
    table_.setItemDelegateForColumn(KindColumn, new KindDelegate(&table_));
    // Tab leaves the table for its buttons; the arrows move between cells.
    table_.setTabKeyNavigation(false);
    table_.installEventFilter(this);
    connect(&text_, &QLineEdit::textChanged, this, [this] {
        if (!writing_)
            fill();
    });
    connect(&table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (writing_)
            return;
        // A new kind may take another number of sizes, so the row is refitted before write() reads
        // it.
        if (item->column() == KindColumn) {
            fitSizes(item->row());
            nameSizeColumns();
        }
        write();
    });
    connect(&table_, &QTableWidget::currentCellChanged, this, [this] { nameSizeColumns(); });
    connect(&add, &QPushButton::clicked, this, &ShapesTable::addShape);
    connect(&remove, &QPushButton::clicked, this, &ShapesTable::removeShape);
    // Takes up the text the box already holds, which sent no signal here.
    fill();
}

bool ShapesTable::eventFilter(QObject* watched, QEvent* event)
{
    // Not while a cell is edited: its editor has the focus then.
    if (event->type() == QEvent::KeyPress && table_.hasFocus()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            addShape();
            return true;
        }
        if (key == Qt::Key_Delete) {
            removeShape();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QString ShapesTable::kindAt(int row) const
{
    return cellText(table_, row, KindColumn);
}

void ShapesTable::setRow(int row, const QString& kind, const QStringList& sizes, const QString& height,
                         const QString& potential)
{
    // The second size cell takes every size after the first: 1, 2 and 3 become "1" and "2,3". Each
    // setItem() emits itemChanged, so callers set `writing_` beforehand, or write() would run on a
    // row half filled.
    table_.setItem(row, KindColumn, new QTableWidgetItem(kind));
    table_.setItem(row, FirstSizeColumn, new QTableWidgetItem(sizes.value(0)));
    table_.setItem(row, SecondSizeColumn, new QTableWidgetItem(sizes.mid(1).join(",")));
    table_.setItem(row, HeightColumn, new QTableWidgetItem(height));
    table_.setItem(row, PotentialColumn, new QTableWidgetItem(potential));
    fitSizes(row);
}

void ShapesTable::fitSizes(int row)
{
    const std::string kind = kindAt(row).toStdString();
    const auto names = shapeSizeNames(kind);
    QTableWidgetItem* second = table_.item(row, SecondSizeColumn);
    if (!second)
        return;
    // A kind that is not known has no names at all, so it does not count as having one size and
    // keeps both cells open.
    const bool oneSize = !names[0].empty() && names[1].empty();
    // This runs both inside fill() and addShape(), with `writing_` set, and from an edit, with it
    // clear. The former value is put back, as a plain false would let the rest of fill() trigger
    // write().
    const bool wasWriting = writing_;
    writing_ = true;
    if (oneSize) {
        second->setText({});
        second->setFlags(second->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsEditable));
    } else {
        second->setFlags(second->flags() | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    }
    for (int column : {FirstSizeColumn, SecondSizeColumn})
        if (QTableWidgetItem* item = table_.item(row, column))
            item->setToolTip(sizeHeader(names[column - FirstSizeColumn]));
    writing_ = wasWriting;
}

void ShapesTable::nameSizeColumns()
{
    // With no current cell, the first row's kind names the columns.
    const int row = table_.currentRow() >= 0 ? table_.currentRow() : 0;
    const auto names = shapeSizeNames(kindAt(row).toStdString());
    const bool known = !names[0].empty();
    table_.horizontalHeaderItem(FirstSizeColumn)->setText(known ? sizeHeader(names[0]) : "Size (cm)");
    // For a kind with one size the second name is empty, and so is its header.
    table_.horizontalHeaderItem(SecondSizeColumn)->setText(known ? sizeHeader(names[1]) : "Size (cm)");
}

void ShapesTable::fill()
{
    writing_ = true;
    const std::vector<ShapeTexts> shapes = splitShapeList(text_.text().toStdString());
    // Drops the old rows with their items and flags, so that nothing of the former list shows
    // through.
    table_.setRowCount(0);
    table_.setRowCount(static_cast<int>(shapes.size()));
    for (int row = 0; row < table_.rowCount(); ++row) {
        const ShapeTexts& shape = shapes[static_cast<std::size_t>(row)];
        QStringList sizes;
        for (const std::string& size : shape.sizes)
            sizes << QString::fromStdString(size);
        setRow(row, QString::fromStdString(shape.kind), sizes, QString::fromStdString(shape.height),
               QString::fromStdString(shape.potential));
    }
    nameSizeColumns();
    writing_ = false;
}

void ShapesTable::write()
{
    std::vector<ShapeTexts> shapes;
    for (int row = 0; row < table_.rowCount(); ++row) {
        ShapeTexts shape{kindAt(row).toStdString(),
                         {cellText(table_, row, FirstSizeColumn).toStdString()},
                         cellText(table_, row, HeightColumn).toStdString(),
                         cellText(table_, row, PotentialColumn).toStdString()};
        // A sphere has one size; a kind not known keeps both cells.
        const auto names = shapeSizeNames(shape.kind);
        // A kind with two sizes gives both even when the second is blank, so the gap stays in the
        // list. A kind not known gives the second only when something is typed there.
        if (!names[1].empty() || (names[0].empty() && !cellText(table_, row, SecondSizeColumn).isEmpty()))
            shape.sizes.push_back(cellText(table_, row, SecondSizeColumn).toStdString());
        shapes.push_back(std::move(shape));
    }
    // Otherwise setText() would lead to fill(), which removes all rows, and with them the cell the
    // user is on.
    writing_ = true;
    text_.setText(QString::fromStdString(joinShapeList(shapes)));
    writing_ = false;
}

void ShapesTable::addShape()
{
    // Below the current row, or at the end when there is none: with row 1 current, the new one is
    // row 2.
    const int row = table_.currentRow() >= 0 ? table_.currentRow() + 1 : table_.rowCount();
    writing_ = true;
    table_.insertRow(row);
    setRow(row, "sphere", {}, {}, "1");
    // The cells were set silently, so the finished row reaches the box in a single write().
    writing_ = false;
    write();
    table_.setCurrentCell(row, KindColumn);
    table_.setFocus(Qt::OtherFocusReason);
}

void ShapesTable::removeShape()
{
    const int row = table_.currentRow();
    if (row < 0)
        return;
    // Removing a row emits no itemChanged, so write() has to be called here.
    table_.removeRow(row);
    write();
    // The row that moved up becomes current, or the new last one: after removing row 2 of 0 to 2,
    // min(2, 1) gives 1. A current column of -1 becomes 0.
    if (table_.rowCount() > 0)
        table_.setCurrentCell(std::min(row, table_.rowCount() - 1), std::max(table_.currentColumn(), 0));
    table_.setFocus(Qt::OtherFocusReason);
}

}  // namespace voltaro
