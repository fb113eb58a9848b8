#pragma once

#include <QWidget>

#include "core/drawing/drawing.h"

namespace voltaro {

// Shows a drawing scaled to fit the widget, centred on a white sheet.
class DrawingView : public QWidget {
    Q_OBJECT

public:
    explicit DrawingView(QWidget* parent = nullptr);

    void setDrawing(const Drawing& drawing);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Drawing drawing_;
};

}  // namespace voltaro
