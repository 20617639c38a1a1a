#include "view/main/firstview/itemRenderers/MBlogListIRenderer.h"

#include "model/SettingManager.h"
#include "model/vo/MsgBlog.h"
#include "view/util/IconUtil.h"

QUrl MBlogListIRenderer::sourceIconFor(int sourceType)
{
    const char *name = sourceType == MsgBlog::SOURCE_TYPE_STU_MSG ? "mseeageIcon" : "scoreIcon";
    return IconUtil::instance()->property(name).toUrl();
}

MBlogListIRenderer::MBlogListIRenderer(QObject *parent) : QObject(parent) {}

QObject *MBlogListIRenderer::dataObject() const
{
    return m_data.data();
}

void MBlogListIRenderer::setDataObject(QObject *data)
{
    setData(qobject_cast<MsgBlog *>(data));
}

void MBlogListIRenderer::setData(MsgBlog *blog)
{
    if (!blog)
        return;
    if (m_data)
        disconnect(m_data, nullptr, this, nullptr);
    m_data = blog;
    // The addresses are filled after the record arrives; a row already drawn follows them.
    connect(blog, &MsgBlog::URLsChanged, this, &MBlogListIRenderer::derive);
    connect(blog, &MsgBlog::URLs128Changed, this, &MBlogListIRenderer::derive);
    connect(blog, &MsgBlog::sourceTypeChanged, this, &MBlogListIRenderer::derive);
    derive();
    Q_EMIT dataChanged();
}

void MBlogListIRenderer::derive()
{
    const int n = int(m_data->URLs().size());
    setGridVisible(n > 0);
    setGridRows(rowsFor(n));
    setGridHeight(rowsFor(n) * kRowHeight);
    setThumbnails(m_data->URLs128());
    setSourceIcon(sourceIconFor(m_data->sourceType()));
    // Read at every drawing, so a changed font size shows on the rows drawn after it.
    setInfoFontSize(SettingManager::getInstace()->infoFontSize());
    const QDateTime when = m_data->sendTime().isValid() ? m_data->sendTime() : m_data->showTime();
    setTimeText(when.isValid() ? when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                               : QString());
}
