#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TEarlierLog;
}

namespace voltaro {

// The log of an earlier session, shown read-only in a window of its own that
// goes when it is closed. `owner` takes it along when it goes itself.
class TEarlierLog : public QWidget {
public:
    TEarlierLog(const QString& fileName, const QString& text, QWidget& owner);
    ~TEarlierLog() override;

private:
    std::unique_ptr<Ui::TEarlierLog> ui;
};

}  // namespace voltaro
