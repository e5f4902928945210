#pragma once
#include <QGraphicsView>
#include <QImage>
#include <QRect>

class QGraphicsPixmapItem;
class QGraphicsRectItem;

// A document image: fit, wheel zoom, a rubber-band selection in image pixels that the right
// button clears, and a drag of the selection that carries it to an edit.
class ImageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    bool isEmpty() const { return m_image.isNull(); }
    void clear() { setImage(QImage()); }

    // The selection in image pixels (right and bottom exclusive); empty when none.
    QRect selection() const { return m_selection; }
    void setSelection(const QRect &pixels);  // clipped to the image
    void clearSelection() { setSelection(QRect()); }
    bool hasSelection() const { return !m_selection.isEmpty(); }

    void fit();
    double zoom() const;

    // Turns the image a quarter counter-clockwise, without smoothing.
    void rotateQuarterLeft();
    // Cuts the image down to the selection and clears it; false without a selection.
    bool cropToSelection();

Q_SIGNALS:
    void selectionChanged(const QRect &pixels);
    // The press that starts carrying the selection elsewhere; the pointer then stays with
    // this view (also over other programs) until the button is released.
    void selectionDragStarted();
    void selectionDragMoved(const QPoint &global);
    void selectionDropped(const QPoint &global);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QPoint toImage(const QPoint &viewPos) const;

    QImage m_image;
    QGraphicsPixmapItem *m_pixmap;
    QGraphicsRectItem *m_band;
    QRect m_selection;
    QPoint m_anchor;
    bool m_selecting = false;
    bool m_carrying = false;
    bool m_fitted = true;
};
