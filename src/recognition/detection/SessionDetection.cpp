#include "recognition/detection/SessionDetection.h"

#include "recognition/ReadSession.h"
#include "recognition/detection/CardSide.h"
#include "recognition/detection/ReferenceText.h"

QString DetectIdCardSide(ReadSession &session)
{
    ReadState &st = session.state();
    const CardSideResult r = DetectIdCardSide(st.ocrWords, st.ocrText, session.settings());
    st.kindScore = r.best;
    return r.accepted ? r.side : QString();
}

bool FindReferenceText(ReadSession &session, Definitions::RefSource source)
{
    return FindReferenceText(source, session.state(), session.settings().debugPage);
}
