#include "recognition/card/SessionCardReaders.h"

#include "recognition/ReadSession.h"
#include "recognition/card/CardReader.h"

void ReadIdCardFront(ReadSession &session)
{
    session.images().setActivePage(ReadImages::FrontPage);
    session.PlaceImage();
    ReadIdCardFrontFields(session.form(), session.state(), session.settings());
}

void ReadIdCardBack(ReadSession &session)
{
    session.images().setActivePage(ReadImages::BackPage);
    session.PlaceImage();
    ReadIdCardBackFields(session.form(), session.state());
}
