#include "app/ImageView.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QPen>
#include <QScrollBar>
#include <QTransform>
#include <QWheelEvent>

ImageView::ImageView(QWidget *parent) : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    m_pixmap = scene()->addPixmap(QPixmap());
    m_pixmap->setTransformationMode(Qt::SmoothTransformation);
    QPen pen(QColor(0, 120, 215), 0, Qt::DashLine);
    m_band = scene()->addRect(QRectF(), pen, QColor(0, 120, 215, 40));
    m_band->setZValue(1);
    m_band->hide();
    setDragMode(QGraphicsView::NoDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setAlignment(Qt::AlignCenter);
    setRenderHint(QPainter::SmoothPixmapTransform);
    setMinimumSize(120, 90);
}

void ImageView::setImage(const QImage &image)
{
    if (image.cacheKey() == m_image.cacheKey() && !image.isNull())
        return;
    m_image = image;
    m_pixmap->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    scene()->setSceneRect(image.isNull() ? QRectF() : QRectF(image.rect()));
    m_selection = QRect();
    m_band->hide();
    m_fitted = true;
    fit();
}

void ImageView::setSelection(const QRect &pixels)
{
    const QRect r = pixels.normalized().intersected(m_image.rect());
    if (r == m_selection)
        return;
    m_selection = r;
    m_band->setRect(QRectF(r));
    m_band->setVisible(!r.isEmpty());
    Q_EMIT selectionChanged(r);
}

void ImageView::fit()
{
    m_fitted = true;
    resetTransform();
    if (!m_image.isNull())
        fitInView(m_pixmap, Qt::KeepAspectRatio);
}

double ImageView::zoom() const { return transform().m11(); }

void ImageView::rotateQuarterLeft()
{
    if (m_image.isNull())
        return;
    setImage(m_image.transformed(QTransform().rotate(-90), Qt::FastTransformation));
}

bool ImageView::cropToSelection()
{
    if (!hasSelection())
        return false;
    const QImage cut = m_image.copy(m_selection);
    clearSelection();
    setImage(cut);
    return true;
}

QPoint ImageView::toImage(const QPoint &viewPos) const
{
    const QPointF p = mapToScene(viewPos);
    return QPoint(qBound(0, int(p.x()), m_image.width()), qBound(0, int(p.y()), m_image.height()));
}

void ImageView::mousePressEvent(QMouseEvent *e)
{
    if (m_image.isNull())
        return QGraphicsView::mousePressEvent(e);
    if (e->button() == Qt::RightButton) {
        clearSelection();
        return;
    }
    if (e->button() != Qt::LeftButton)
        return QGraphicsView::mousePressEvent(e);
    const QPoint at = toImage(e->pos());
    if (hasSelection() && m_selection.contains(at)) {
        // Carry the selection: the drop target reads the cut region. The pointer is held
        // here, so that text boxes of other programs can take the drop as well.
        m_carrying = true;
        viewport()->grabMouse(Qt::DragCopyCursor);  // the viewport takes the view's mouse events
        Q_EMIT selectionDragStarted();
        return;
    }
    m_selecting = true;
    m_anchor = at;
    m_band->setRect(QRectF(QRect(at, at)));
    m_band->show();
}

void ImageView::mouseMoveEvent(QMouseEvent *e)
{
    if (m_carrying) {
        Q_EMIT selectionDragMoved(e->globalPosition().toPoint());
        return;
    }
    if (!m_selecting)
        return QGraphicsView::mouseMoveEvent(e);
    m_band->setRect(QRectF(QRect(m_anchor, toImage(e->pos())).normalized()));
}

void ImageView::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_carrying) {
        m_carrying = false;
        viewport()->releaseMouse();
        Q_EMIT selectionDropped(e->globalPosition().toPoint());
        return;
    }
    if (!m_selecting)
        return QGraphicsView::mouseReleaseEvent(e);
    m_selecting = false;
    const QPoint end = toImage(e->pos());
    const QRect r = QRect(QPoint(qMin(m_anchor.x(), end.x()), qMin(m_anchor.y(), end.y())),
                          QPoint(qMax(m_anchor.x(), end.x()) - 1, qMax(m_anchor.y(), end.y()) - 1));
    if (r.width() < 2 || r.height() < 2) {
        m_band->setVisible(hasSelection());
        m_band->setRect(QRectF(m_selection));
        return;
    }
    setSelection(r);
}

void ImageView::wheelEvent(QWheelEvent *e)
{
    if (m_image.isNull())
        return;
    const double step = e->angleDelta().y() > 0 ? 1.25 : 0.8;
    const double next = zoom() * step;
    if (next < 0.02 || next > 16)
        return;
    m_fitted = false;
    scale(step, step);
}

void ImageView::resizeEvent(QResizeEvent *e)
{
    QGraphicsView::resizeEvent(e);
    if (m_fitted)
        fit();
}
