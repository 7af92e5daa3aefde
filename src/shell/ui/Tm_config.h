#pragma once

#include <QDialog>
#include <QPixmap>

class QCheckBox;
class QLineEdit;

namespace zr {

struct MainState;

/// The login settings: switch the login on or off and set its name and password. Changes
/// take effect at the next start.
class Tm_config : public QDialog {
    Q_OBJECT
public:
    Tm_config(MainState& state, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private Q_SLOTS:
    void CheckBox1Click();
    void Button2Click();

private:
    MainState& m_state;
    QPixmap m_background;
    QCheckBox* m_enabled;
    QLineEdit* m_name;
    QLineEdit* m_password;
};

}  // namespace zr
