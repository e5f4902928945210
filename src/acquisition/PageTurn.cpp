#include "acquisition/PageTurn.h"

#include <QTransform>

namespace PageTurn {

int codeForClockwiseTurn(int degrees)
{
    switch (((degrees % 360) + 360) % 360) {
    case 90:
        return TurnPlus90;
    case 180:
        return Turn180;
    case 270:
        return TurnMinus90;
    default:
        return Upright;
    }
}

QImage turnUpright(const QImage &image, int code)
{
    // QTransform's y axis points down: a positive angle turns clockwise on screen.
    switch (code) {
    case TurnPlus90:
        return image.transformed(QTransform().rotate(-90));
    case TurnMinus90:
        return image.transformed(QTransform().rotate(90));
    case Turn180:
        return image.transformed(QTransform().rotate(180));
    default:
        return image;
    }
}

}  // namespace PageTurn
