#include "core/SampleMark.h"

#include <QRegularExpression>

bool MarksSample(const QString& text)
{
    static const QRegularExpression kWord(QStringLiteral("(^|[^A-Za-z])SAMPLE($|[^A-Za-z])"));
    return kWord.match(text).hasMatch();
}

QString SampleLead(bool sample)
{
    return sample ? QStringLiteral("SAMPLE DATA - ") : QString();
}

QString WithoutSampleLead(const QString& text)
{
    static const QRegularExpression kLead(QStringLiteral("^\\s*SAMPLE DATA\\s*-?\\s*"));
    return QString(text).remove(kLead);
}
