#pragma once

class QGridLayout;
class QLineEdit;
class QWidget;

namespace zr {

/// The name field Edit1 and the masked password field Edit2 with their captions, as both
/// login windows show them.
struct LoginFields {
    explicit LoginFields(QWidget* owner);
    QLineEdit* name;
    QLineEdit* password;
    QGridLayout* layout;
};

}  // namespace zr
