#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <atomic>
#include <memory>
#include <mutex>

#include "core/calculator.h"
#include "core/field/field_map.h"
#include "core/field/field_scene.h"

namespace Ui {
class FieldWindow;
}

namespace voltaro {

// The picture of a calculation's field (FieldView). The field is solved, then
// mapped coarse and then fine for the part in sight, on another thread: the
// window takes its events throughout, and a zoom starts the maps afresh.
class FieldWindow : public QWidget {
    Q_OBJECT

public:
    FieldWindow(field::FieldScene scene, QWidget* parent);
    ~FieldWindow() override;

    // Whether the fine map of the part in sight is drawn.
    bool refined() const;
    // Writes the picture: SVG when `file` ends in ".svg", else PNG of `pixels`.
    // Throws the design file error of a write that fails.
    // The picture is mapped afresh for the image's own shape, at its finest.
    void writeImage(const QString& file, QSize pixels);

signals:
    // After each map is drawn: the coarse one, then the fine one.
    void mapDrawn();

private:
    // What one run of the work on the other thread may still hand back.
    struct Job {
        std::atomic<bool> stop{false};
        std::mutex handing;
        FieldWindow* window;
    };
    void solve();
    void remap();
    void saveImageClick();

    std::unique_ptr<Ui::FieldWindow> ui;
    field::FieldScene scene_;
    std::shared_ptr<const field::FieldSolution> solution_;
    std::shared_ptr<Job> job_;
    bool refined_ = false;
};

// Opens the field window of `calculator` over its window, calculating with the
// window's texts (appending nothing to the log); reports an error that stops it.
void openFieldWindow(QWidget& window, const Calculator& calculator);

}  // namespace voltaro
