#pragma once

#include <QObject>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace voltaro {

// The electrodes window's table of shapes, one row a shape (kind, two sizes,
// height, potential), kept one with the line box that holds the list as the
// calculator reads it: an edit in the table writes the box's text, and a text
// put into the box (typed, or by History's or a project's Open) fills the
// table. Insert and Delete in the table add and remove a row, as its buttons do.
class ShapesTable : public QObject {
    Q_OBJECT

public:
    ShapesTable(QTableWidget& table, QLineEdit& text, QPushButton& add, QPushButton& remove);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void write();
    void addShape();
    void removeShape();
    void setRow(int row, const QString& kind, const QStringList& sizes, const QString& height,
                const QString& potential);
    // The second size's cell taken or given back as the row's kind needs it,
    // and the size columns' headers named for the current row's kind.
    void fitSizes(int row);
    void nameSizeColumns();
    QString kindAt(int row) const;

    QTableWidget& table_;
    QLineEdit& text_;
    bool writing_ = false;
};

}  // namespace voltaro
