/*
 * Solves a field and draws it in two passes while the window stays responsive. The constructor
 * calls solve, whose result comes back through hand and sets off remap; remap computes a coarse
 * map and then a fine one on a pool thread, and runs again when the view reports another area.
 * Window and worker share a Job for each run: remap and the destructor clear its window pointer
 * under its mutex, so late results are dropped. Saving an image maps on the calling thread instead
 * and then puts the earlier map back.
 */
#include "app/field/field_window.h"

#include <QPainter>
#include <QScopeGuard>
#include <QThreadPool>
#include <algorithm>
#include <thread>
#include <utility>

#include "app/calculators/calculator_form.h"
#include "app/dialogs/error_report.h"
#include "app/dialogs/image_size.h"
#include "app/dialogs/save_dialog.h"
#include "app/qt_text.h"
#include "app/window_setup.h"
#include "core/errors.h"
#include "ui_field_window.h"

namespace voltaro {
namespace {

constexpr QSize defaultPictureSize(1600, 1000);

// Hands `deliver` to the window of `job` on its own thread, unless the window
// is gone or has started other work since.
template <typename Job, typename Deliver>
void hand(const std::shared_ptr<Job>& job, Deliver deliver)
{
    // The window pointer is cleared under this same lock, so the window cannot be destroyed
    // between the test and the posting of the call.
    const std::lock_guard lock(job->handing);
    if (job->window)
        QMetaObject::invokeMethod(
            job->window,
            [job, deliver = std::move(deliver)] {
                // Tested again because the job may have been cut loose while the call sat in the
                // queue. No lock is taken here: the pointer is cleared on the window's thread,
                // where this runs too.
                if (job->window)
                    deliver(*job->window);
            },
            Qt::QueuedConnection);
}

}  // namespace

FieldWindow::FieldWindow(field::FieldScene scene, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(setUpControls<Ui::FieldWindow>(*this)), scene_(std::move(scene))
{
    if (parent)
        setWindowTitle(parent->windowTitle() + QStringLiteral(": field"));
    ui->Picture->setScene(scene_);
    connect(ui->Picture, &FieldView::readOutChanged, ui->Lreadout, &QLabel::setText);
    connect(ui->Picture, &FieldView::areaChanged, this, &FieldWindow::remap);
    connect(ui->BReset, &QPushButton::clicked, ui->Picture, &FieldView::resetZoom);
    connect(ui->BSaveImage, &QPushButton::clicked, this, &FieldWindow::saveImageClick);
    closeOnEscape(*this);
    // Comes last, as solve reads scene_ and writes to the status label. Its result arrives as a
    // queued call, so not before the constructor has returned.
    solve();
}

FieldWindow::~FieldWindow()
{
    if (job_) {
        const std::lock_guard lock(job_->handing);
        job_->window = nullptr;
        job_->stop = true;
    }
}

bool FieldWindow::refined() const
{
    return refined_;
}

void FieldWindow::solve()
{
    auto job = std::make_shared<Job>();
    job->window = this;
    job_ = job;
    ui->Lstatus->setText(QStringLiteral("Computing the field..."));
    if (scene_.solution) {
        // Solved by the calculation: mapped once the window has its size.
        hand(job, [solution = scene_.solution](FieldWindow& window) {
            window.solution_ = solution;
            window.ui->Picture->setSolution(solution);
            window.remap();
        });
        return;
    }
    // The scene is copied into the task, which reads no member of the window and so may outlive
    // it.
    QThreadPool::globalInstance()->start([job, scene = scene_] {
        try {
            auto solution = std::make_shared<const field::FieldSolution>(scene.electrodes, scene.surroundings);
            hand(job, [solution](FieldWindow& window) {
                window.solution_ = solution;
                window.ui->Picture->setSolution(solution);
                window.remap();
            });
        } catch (const Error& error) {
            hand(job,
                 [message = qText(error.message())](FieldWindow& window) { window.ui->Lstatus->setText(message); });
        }
    });
}

void FieldWindow::remap()
{
    if (!solution_)
        return;  // the solve maps when it is done
    // Cuts the previous run loose before the next one starts: its queued results find no window,
    // and the stop flag lets a map under way end early. A zoom during the solve has already
    // returned above, so it does not cut off the solve.
    if (job_) {
        const std::lock_guard lock(job_->handing);
        job_->window = nullptr;
        job_->stop = true;
    }
    refined_ = false;
    const std::optional<field::MapArea> area = ui->Picture->shownArea();
    // With no area to map there is nothing to wait for, so the picture counts as refined at once.
    if (!area) {
        refined_ = true;
        ui->Lstatus->clear();
        return;
    }
    auto job = std::make_shared<Job>();
    job->window = this;
    job_ = job;
    ui->Lstatus->setText(QStringLiteral("Computing the field..."));
    QThreadPool::globalInstance()->start([job, solution = solution_, voltage = scene_.voltage, area = *area] {
        auto coarse = std::make_shared<const field::FieldMap>(
            field::computeFieldMap(*solution, voltage, area, field::coarseGrid, &job->stop));
        // An incomplete map is not shown, and the fine pass is not begun after it.
        if (!coarse->complete)
            return;
        hand(job, [coarse](FieldWindow& window) {
            window.ui->Picture->setMap(coarse);
            window.ui->Lstatus->setText(QStringLiteral("Refining..."));
            emit window.mapDrawn();
        });
        // hardware_concurrency may return 0 when the count is unknown, so at least one thread is
        // asked for.
        auto fine = std::make_shared<const field::FieldMap>(
            field::computeFieldMap(*solution, voltage, area, field::pictureGrid, &job->stop,
                                   std::max(1U, std::thread::hardware_concurrency())));
        if (!fine->complete)
            return;
        hand(job, [fine](FieldWindow& window) {
            window.ui->Picture->setMap(fine);
            window.ui->Lstatus->clear();
            window.refined_ = true;
            emit window.mapDrawn();
        });
    });
}

void FieldWindow::writeImage(const QString& file, QSize pixels)
{
    const QSizeF laidOut = imageLayoutSize(pixels);
    FieldView& picture = *ui->Picture;
    // Holding the shared pointer keeps this map alive while the image's own map takes its place in
    // the view.
    const std::shared_ptr<const field::FieldMap> shown = picture.sharedMap();
    const std::optional<field::MapArea> area = picture.shownArea(laidOut);
    if (picture.solution() && area)
        picture.setMap(std::make_shared<const field::FieldMap>(
            field::computeFieldMap(*picture.solution(), scene_.voltage, *area, field::pictureGrid, nullptr,
                                   std::max(1U, std::thread::hardware_concurrency()))));
    // The map shown comes back whether the file is written or not.
    const auto restore = qScopeGuard([&] {
        if (shown)
            picture.setMap(shown);
    });
    writeImageFile(file, pixels, windowTitle(), [&](QPainter& painter) {
        painter.setFont(picture.font());
        picture.draw(painter, laidOut);
    });
}

void FieldWindow::saveImageClick()
{
    const auto file = chooseFileToSave(*this, QStringLiteral("SaveImageDialog"), QStringLiteral("Save image"),
                                       QString(), QStringLiteral("PNG image (*.png);;SVG image (*.svg)"));
    if (!file)
        return;
    const std::optional<QSize> asked = askImageSize(*this, defaultPictureSize, ui->Picture->size());
    if (!asked)
        return;
    runHandler(*this, [&] { writeImage(*file, *asked); });
}

void openFieldWindow(QWidget& window, const Calculator& calculator)
{
    // The calculation's refusals are the picture's, said before any window opens.
    const field::FieldScene scene = fieldScene(calculator, CalculatorForm(window, calculator).read());
    auto* picture = new FieldWindow(scene, &window);
    // The parent owns the window, but closing it deletes it sooner; the destructor then cuts off
    // any work still running.
    picture->setAttribute(Qt::WA_DeleteOnClose);
    placeClearOfTheLog(*picture, Resizing::DownToControls);
    picture->show();
}

}  // namespace voltaro
