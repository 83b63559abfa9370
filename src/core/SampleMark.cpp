/*
 * Finds and strips the SAMPLE mark in texts, builds the caption lead, and picks out storms whose
 * strike probabilities are samples.
 */
#include "core/SampleMark.h"

#include <QRegularExpression>

bool MarksSample(const QString& text)
{
    // A digit, blank or sign counts as a word edge, so "SAMPLE2" matches too.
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

bool HasSampleStrikeProbs(const AdvyRec& rec)
{
    static const struct {
        const char* name;
        int year;
    } kSampleStorms[] = {{"KATRINA", 2005}, {"ISABEL", 2003}};
    // Tested before the list, so 101 here rules out even a listed storm.
    if (rec.Probs[1] == 101)
        return false;
    const QString name = rec.StormName.trimmed().toUpper();
    for (const auto& s : kSampleStorms)
        if (rec.AdvyYear == s.year && name == QLatin1String(s.name))
            return true;
    return false;
}
