#include "recognition/detection/ReferenceText.h"

#include "config/Operator.h"
#include "recognition/ReadState.h"

bool FindReferenceText(const QList<Definitions::ReferenceText> &lines, ReadState &state,
                       bool debugVisible)
{
    for (const Definitions::ReferenceText &line : lines) {
        const QString &name = line.name;
        const QString &ref = line.refText;
        if (ref.isEmpty() || !state.ocrText.contains(ref))
            continue;
        state.refX = -1;
        state.refY = -1;
        for (const SWord &w : state.ocrWords) {
            if (w.text.contains(ref)) {
                state.refY = w.y1;
                state.refX = w.x1;
            }
        }
        state.kindName = name;
        state.refText = ref;
        if (debugVisible) {
            currentOperator().showMessage(QStringLiteral("Bulunan OzelKimlik : ") + name
                                          + QStringLiteral(" Ref Alanı:") + ref
                                          + QStringLiteral(" Y1:") + QString::number(state.refY));
        }
        return true;
    }
    return false;
}

bool FindReferenceText(Definitions::RefSource source, ReadState &state, bool debugVisible)
{
    return FindReferenceText(Definitions::referenceTexts(source), state, debugVisible);
}

bool FindReferenceText(const QList<ReferenceLine> &lines, ReadState &state, bool debugVisible)
{
    QList<Definitions::ReferenceText> texts;
    texts.reserve(lines.size());
    for (const ReferenceLine &l : lines)
        texts.append({l.first, l.second});
    return FindReferenceText(texts, state, debugVisible);
}
