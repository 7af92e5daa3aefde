#pragma once

#include <QDialog>

class QLineEdit;

namespace zr {

struct MainState;

/// The login window shown at start when the login is switched on. Accepted only with a
/// matching name and password; the only other way out ends the program.
class Tuser_lo : public QDialog {
    Q_OBJECT
public:
    Tuser_lo(MainState& state, QWidget* parent);

public Q_SLOTS:
    /// Escape and the window's close request land here too: they ask like "取消" does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void SpeedButton1Click();
    void SpeedButton2Click();

private:
    MainState& m_state;
    QLineEdit* m_name;
    QLineEdit* m_password;
};

}  // namespace zr
