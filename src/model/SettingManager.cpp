#include "model/SettingManager.h"

#include "platform/Clock.h"
#include "vo/SettingInfoVO.h"

#include <stdexcept>

SettingManager *SettingManager::s_instance = nullptr;

SettingManager::SettingManager(QObject *parent) : QObject(parent)
{
    if (s_instance)
        throw std::logic_error("Please call SettingManager.getInstace() instead of new.");
    s_instance = this;
    const QDateTime now = Clock::now();
    m_startDate = now;
    m_endDate = now;
    connect(this, &SettingManager::startDateChanged, this, &SettingManager::dateIntervalStrChanged);
    connect(this, &SettingManager::endDateChanged, this, &SettingManager::dateIntervalStrChanged);
}

SettingManager::~SettingManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

SettingManager *SettingManager::getInstace()
{
    if (!s_instance)
        new SettingManager();
    return s_instance;
}

QList<QObject *> SettingManager::settingInfoACObjects() const
{
    QList<QObject *> out;
    out.reserve(m_settingInfoAC.size());
    for (SettingInfoVO *e : m_settingInfoAC)
        out.append(e);
    return out;
}

void SettingManager::setSettingInfoAC(const QList<SettingInfoVO *> &entries)
{
    if (entries == m_settingInfoAC)
        return;
    for (SettingInfoVO *old : std::as_const(m_settingInfoAC))
        if (old && !entries.contains(old)) {
            disconnect(old, nullptr, this, nullptr);
            if (old->parent() == this)
                old->deleteLater();
        }
    m_settingInfoAC = entries;
    for (SettingInfoVO *e : entries) {
        if (!e->parent())
            e->setParent(this);
        connect(e, &SettingInfoVO::isSelectedChanged, this, &SettingManager::settingInfoStrChanged,
                Qt::UniqueConnection);
        connect(e, &SettingInfoVO::siInfoChanged, this, &SettingManager::settingInfoStrChanged,
                Qt::UniqueConnection);
    }
    Q_EMIT settingInfoACChanged();
    Q_EMIT settingInfoStrChanged();
}

QString SettingManager::settingInfoStr() const
{
    QStringList selected;
    for (const SettingInfoVO *e : m_settingInfoAC)
        if (e && e->isSelected())
            selected.append(e->siInfo());
    return selected.join(QLatin1Char(','));
}

QString SettingManager::dateIntervalStr() const
{
    const QTime s = m_startDate.time();
    const QTime e = m_endDate.time();
    const QString endDay = m_endDate > m_startDate ? QStringLiteral("当日") : QStringLiteral("次日");
    return QStringLiteral("当日") + QString::number(s.hour()) + QLatin1Char(':')
           + QString::number(s.minute()) + QLatin1Char('-') + endDay + QString::number(e.hour())
           + QLatin1Char(':') + QString::number(e.minute());
}
