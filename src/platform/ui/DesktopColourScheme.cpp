#include "platform/ui/DesktopColourScheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kService = u"org.freedesktop.portal.Desktop"_s;
const QString kPath = u"/org/freedesktop/portal/desktop"_s;
const QString kInterface = u"org.freedesktop.portal.Settings"_s;
const QString kGroup = u"org.freedesktop.appearance"_s;
const QString kKey = u"color-scheme"_s;

// The portal wraps the value in one variant (ReadOne) or two (the older Read).
QVariant unwrapped(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = qvariant_cast<QDBusVariant>(value).variant();
    }
    return value;
}

}  // namespace

DesktopColourScheme::DesktopColourScheme(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {}

void DesktopColourScheme::start() {
    if (!m_bus.isConnected()) {
        return;
    }
    // The slot takes the whole message: a slot with a QDBusVariant parameter is refused, and no
    // match rule reaches the bus, until something else has registered that type by name.
    if (!m_bus.connect(kService, kPath, kInterface, u"SettingChanged"_s, u"ssv"_s, this,
                       SLOT(settingChanged(QDBusMessage)))) {
        qWarning("The desktop's colour scheme cannot be followed: the bus refused the signal");
    }
    ask(u"ReadOne"_s);
}

void DesktopColourScheme::ask(const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call << kGroup << kKey;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher* finished) { answered(finished, method); });
}

void DesktopColourScheme::answered(QDBusPendingCallWatcher* call, const QString& method) {
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (!reply.isError()) {
        take(reply.value().variant());
        return;
    }
    // Portals before version 2 of the interface know only Read; without a portal the bus says
    // the service is unknown, and the scheme stays as it is.
    if (method == u"ReadOne"_s && reply.error().type() == QDBusError::UnknownMethod) {
        ask(u"Read"_s);
    }
}

void DesktopColourScheme::settingChanged(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() == 3 && arguments.at(0).toString() == kGroup &&
        arguments.at(1).toString() == kKey) {
        take(arguments.at(2));
    }
}

void DesktopColourScheme::take(const QVariant& value) {
    bool isNumber = false;
    const uint number = unwrapped(value).toUInt(&isNumber);
    const Scheme scheme = !isNumber || number > 2 ? Scheme::NoPreference : Scheme(number);
    m_scheme = scheme;
    Q_EMIT changed(scheme == Scheme::PreferDark);
}

}  // namespace zr
