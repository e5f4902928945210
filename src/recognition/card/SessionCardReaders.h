#pragma once

class ReadSession;

// Entry points of the Turkish identity card readers for the reader chain. Each selects its
// page, places the image (PlaceImage: a front side clears the form first when configured),
// then reads the fields from state().ocrWords into form() and sets state().kindName.

// Front: "TC Nüfus Cüzdanı-Ön Yüz".
void ReadIdCardFront(ReadSession &session);
// Back: "TC Nüfus Cüzdanı-Arka Yüz".
void ReadIdCardBack(ReadSession &session);
