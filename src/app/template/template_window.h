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
    Paper paper() const;
    // The shown size over the true size.
    qreal shownZoom() const;

    // Throw the error that stops them; the file is then as it was.
    void savePdf(const std::filesystem::path& file) const;
    void saveSvg(const std::filesystem::path& file) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void printTemplate();
    void chooseAndSavePdf();
    void chooseAndSaveSvg();
    void showPages();
    // Where a save starts: the file a printer would print to, as Print names it.
    QString proposedFile(const char* extension) const;
    // "Fit", or a percentage of the true size.
    void zoomTo(const QString& text);
    // Zooms by `factor` keeping the point under `inViewport` where it is.
    void zoomAbout(qreal factor, QPoint inViewport);
    void applyZoom();

    std::unique_ptr<Ui::TemplateWindow> ui;
    Drawing drawing_;
    qreal zoom_ = 0;  // of the true size; 0 fits the drawing to the window
    QPoint dragFrom_;
    QPoint dragScroll_;
};

// Shows `drawing` in `owner`'s template window, opening it the first time.
TemplateWindow& showTemplate(QWidget& owner, const Drawing& drawing);

}  // namespace voltaro
