#pragma once
#include <QImage>

// Page orientation codes as the read pipeline knows them:
//   0 upright (also any unknown code), 1 turn +90, 2 turn -90, 3 turn 180.
// Angles count the mathematical way, as the old image library did: +90 is a quarter turn
// counter-clockwise on screen. So code 1 belongs to a page that lies turned clockwise (its
// text lines run top to bottom), code 2 to a page turned counter-clockwise.
namespace PageTurn {

enum Code { Upright = 0, TurnPlus90 = 1, TurnMinus90 = 2, Turn180 = 3 };

// The code that brings upright a page lying turned clockwise by `degrees` (0, 90, 180, 270).
int codeForClockwiseTurn(int degrees);

// The page turned by the code (a null image stays null; other codes change nothing).
QImage turnUpright(const QImage &image, int code);

}  // namespace PageTurn
