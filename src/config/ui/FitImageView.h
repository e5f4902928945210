#pragma once
#include <QImage>
#include <QWidget>

// Shows one image fitted into the widget, centred, aspect kept (a blank view shows nothing).
class FitImageView : public QWidget {
    Q_OBJECT
public:
    explicit FitImageView(QWidget *parent = nullptr);
    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    void clear() { setImage(QImage()); }
    bool isEmpty() const { return m_image.isNull(); }
    QSize sizeHint() const override { return {320, 220}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage m_image;
};
