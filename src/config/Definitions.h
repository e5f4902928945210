#pragma once
#include <QList>
#include <QString>

// Document definitions: the kinds of documents the program reads by taught or configured
// rules instead of its built-in readers.
//
// Zone definitions (machine-readable zone documents) live in <app>Config/BarkodluKimlikTanim.cfg:
//   [Kimlik Ref Alanlari]            name=reference text (tried in file order)
//   [<name> Alan Tanimlari]          <CODE> SatirNo,Baslangic,Bitis=line,first,last
//   [<name> DEFAULTS]                BELGE TIPI=..., UYRUK=..., CIFT YON=...
//   [<name> Patterns]                Line1..Line4 (editor only)
// Area definitions (rectangles on the image) live in <app>Config/KimlikTanim.cfg, one
// section per name with "ERef" and edit names as keys and boxes "left,top,right,bottom" in
// 150-dpi units; their reference texts and defaults are in Kovalix.Ini:
//   [Kimlik Ref Alanlari]            name=reference text
//   [<name> KIMLIK DEFAULTS]         BELGE TIPI=..., UYRUK=...
//
// Every read goes to the file (nothing cached) through the settings-file rules: names match
// ignoring case and surrounding blanks, and the readers marked "write-back" store a missing
// key with its default at once.
namespace Definitions {

// Full paths of the two definition files.
QString zoneFilePath();  // <app>Config/BarkodluKimlikTanim.cfg
QString areaFilePath();  // <app>Config/KimlikTanim.cfg

// Which "Kimlik Ref Alanlari" list to search.
enum class RefSource {
    Zone,      // zone definitions file
    Settings,  // Kovalix.Ini (area definitions)
};

struct ReferenceText {
    QString name;     // definition name, as written in the file
    QString refText;  // may be empty (an empty reference text never matches)
};

// The name=reference text lines of "Kimlik Ref Alanlari" in file order (no write-back).
QList<ReferenceText> referenceTexts(RefSource source);

// A zone field range: zone line 1..4 and 1-based inclusive character positions.
struct FieldRange {
    int line = 0;
    int first = 0;
    int last = 0;
    // Line 0 or outside 1..4: the field is absent ("0,0,0").
    bool isAbsent() const { return line < 1 || line > 4; }
};

// "line,first,last": only the first character counts as the line (a non-digit, or an empty
// value, counts as line 1); first and last are the second and third comma-separated parts,
// blanks around them ignored, non-numbers 0.
FieldRange parseFieldRange(const QString &value);

// Key `code` + " SatirNo,Baslangic,Bitis" of section `name` + " Alan Tanimlari" in the zone
// definitions file; write-back default "0,0,0".
FieldRange zoneFieldRange(const QString &name, const QString &code);

struct DocumentDefaults {
    QString documentType;  // "BELGE TIPI" -> EDIT_BELGETIPI
    QString nationality;   // "UYRUK" -> EDIT_PASS_UYRUK
};

// Section `name` + " DEFAULTS" of the zone definitions file, write-back defaults
// "PASAPORT" and "". (For "PASAPORT" this is the section "PASAPORT DEFAULTS", not the
// built-in "PASAPORT KIMLIK DEFAULTS".)
DocumentDefaults zoneDefaults(const QString &name);

// Section `name` + " KIMLIK DEFAULTS" of Kovalix.Ini, one key per call so that a reader
// asks (and writes back) only for a field it leaves empty:
// "BELGE TIPI", write-back default the name up to and including its first "-" ("" without "-");
QString areaDocumentType(const QString &name);
// "UYRUK", write-back default "TUR".
QString areaNationality(const QString &name);

// A box in 150-dpi units: left, top, right, bottom.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Box &) const = default;
};

// "l,t,r,b": comma-separated, blanks around numbers ignored, missing or non-numbers 0.
Box parseBox(const QString &value);
QString formatBox(const Box &box);  // "l,t,r,b", no blanks

// Pixel corners (x1, y1)-(x2, y2) of an image scanned at `dpi` in 150-dpi units: each value
// × 150 / dpi, truncated toward zero (a dpi of 0 or less is taken as 150).
Box boxFromPixels(const Box &pixels, double dpi);
// A stored value v in image pixels: v × dpi / 150, truncated toward zero.
int toPixels(int value150, double dpi);

struct AreaField {
    QString key;  // "ERef" or an edit name such as "EDIT_ADI"
    Box box;
};

// The key=value lines of section `name` in the area definitions file, in file order, "ERef"
// included (no write-back; a missing section gives an empty list).
QList<AreaField> areaFields(const QString &name);

// Key "ERef" of section `name` in the area definitions file; write-back default "" (all 0).
Box areaReferenceBox(const QString &name);

// Teaching: stores `box` under `editName` in section `name` of the area definitions file.
// Empty string on success, the value text on failure (as WriteSetting).
QString writeAreaBox(const QString &name, const QString &editName, const Box &box);

// The built-in definitions, read with write-back in the order of their tables so that a
// missing key is written and a user's value stays: the zone definitions file (reference
// texts, field ranges, defaults), the "Ehliyet" entries of Kovalix.Ini and the area
// definitions file. The folder Config/ must exist (the settings load creates it).
void writeBuiltIns();

}  // namespace Definitions
