#pragma once
#include <QString>

class IdentityForm;
class ReadSession;

// Reading by area definitions: each field a rectangle taught on a sample document.

// Region method: aligns the displayed page to the reference word, cuts every field's
// rectangle out, recognises it alone and writes its folded text into the field.
// Throws EException "Kimlik Adı Belirlenmemiş !" without a definition name.
void ReadByRegions(ReadSession &s);

// Line method: every field takes the phrase whose vertical centre lies nearest to the centre
// of its rectangle.
void ReadByLines(ReadSession &s);

// Shifts the displayed image of the active page by (dx, dy) pixels: a positive shift crops
// that many rows/columns at the top/left, a negative one adds them there.
void AlignPageImage(ReadSession &s, int dx, int dy);

// Cuts (x1, y1)-(x2, y2) (pixels) from the displayed image of the active page, saves it as
// "temp/selection.tiff", recognises it with the read's OCR settings and returns the folded
// text. A rectangle outside the image gives an empty text.
QString ReadRegionText(ReadSession &s, int x1, int y1, int x2, int y2);

// EDIT_BELGETIPI and EDIT_PASS_UYRUK from the definition's defaults where still empty.
void ApplyDefinitionDefaults(ReadSession &s);

// Writes `text` into the edit named `name`; a name that names no edit is skipped.
void SetFieldByName(IdentityForm &form, const QString &name, const QString &text);
