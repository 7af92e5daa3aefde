#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace zr {

/// The desktop's colour scheme as the desktop portal's settings tell it over D-Bus: read once
/// when started and followed whenever the user changes it. A desktop without a portal (or a
/// session without a bus) leaves the scheme at "no preference" without a word: the program
/// then looks as the user chose, or light.
class DesktopColourScheme : public QObject {
    Q_OBJECT
public:
    /// The portal's values of the setting.
    enum class Scheme { NoPreference = 0, PreferDark = 1, PreferLight = 2 };

    explicit DesktopColourScheme(QDBusConnection bus, QObject* parent = nullptr);

    /// Asks the portal for the setting and listens for its changes.
    void start();
    Scheme scheme() const { return m_scheme; }

Q_SIGNALS:
    /// The scheme was read or changed; `dark` is true only for "prefer dark".
    void changed(bool dark);

private Q_SLOTS:
    void settingChanged(const QDBusMessage& message);

private:
    void ask(const QString& method);
    void answered(QDBusPendingCallWatcher* call, const QString& method);
    void take(const QVariant& value);

    QDBusConnection m_bus;
    Scheme m_scheme = Scheme::NoPreference;
};

}  // namespace zr
