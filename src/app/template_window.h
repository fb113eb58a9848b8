#pragma once

#include <QMainWindow>
#include <filesystem>
#include <memory>

#include "core/drawing/drawing.h"
#include "core/drawing/page_plan.h"

namespace Ui {
class TemplateWindow;
}

namespace voltaro {

// A cutting template: the drawing scaled to the window, printed or saved as
// PDF at true scale on the chosen paper, or saved as SVG.
class TemplateWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit TemplateWindow(QWidget& owner);
    ~TemplateWindow() override;

    void setDrawing(const Drawing& drawing);
    const Paper& paper() const;

    // Throw the error that stops them; the file is then as it was.
    void savePdf(const std::filesystem::path& file) const;
    void saveSvg(const std::filesystem::path& file) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PrintButtonClick();
    void SavePdfButtonClick();
    void SaveSvgButtonClick();
    void showPages();
    void fitView();

    std::unique_ptr<Ui::TemplateWindow> ui;
    Drawing drawing_;
};

// Shows `drawing` in `owner`'s template window, opening it the first time.
TemplateWindow& showTemplate(QWidget& owner, const Drawing& drawing);

}  // namespace voltaro
