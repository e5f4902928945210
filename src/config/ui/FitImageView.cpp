#include "config/ui/FitImageView.h"

#include <QPainter>

FitImageView::FitImageView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setMinimumSize(80, 60);
}

void FitImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void FitImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize s = m_image.size();
    s.scale(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    p.drawImage(target, m_image);
}
