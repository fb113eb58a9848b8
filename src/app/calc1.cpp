#include "app/calc1.h"

#include "app/calc2.h"
#include "app/calc3.h"
#include "app/gap.h"
#include "app/plate.h"
#include "app/start_up.h"
#include "app/vdg1.h"
#include "app/window_setup.h"
#include "ui_calc1.h"

namespace voltaro {
namespace {

// Brings a calculator window up as the user left it. Activating a minimised
// window would restore it on X11, so a minimised one is left alone.
void showWindow(QWidget& window)
{
    window.show();
    if (window.isMinimized())
        return;
    window.raise();
    window.activateWindow();
}

}  // namespace

TForm0::TForm0(const Windows& windows)
    : ui(setUpControls<Ui::TForm0>(*this)), log_(*ui->Memo1), windows_(windows)
{
    moveToDesignedPosition(*this, {222, 152});
    connect(ui->Button1, &QPushButton::clicked, this, &TForm0::Leydenjar1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm0::Cuttingdisks1Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm0::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm0::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm0::Button5Click);
}

TForm0::~TForm0() = default;

void TForm0::Leydenjar1Click() { showWindow(*windows_.Form2); }
void TForm0::Cuttingdisks1Click() { showWindow(*windows_.Form3); }
void TForm0::Button3Click() { showWindow(*windows_.Form1); }
void TForm0::Button4Click() { showWindow(*windows_.Form4); }
void TForm0::Button5Click() { showWindow(*windows_.Form5); }

}  // namespace voltaro
