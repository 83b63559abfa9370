#pragma once
// Data sets shipped to show the program at work (an illustrative forecast,
// invented facility times) say so in their own records: a word SAMPLE in
// capitals. Everything drawn from such a set must say SAMPLE DATA where it
// is shown, so that nobody takes it for an issued product: the readers note
// the mark and the caption builders lead with SampleLead.

#include <QString>

// True when text holds the word SAMPLE in capitals ("SAMPLE DATA - NOT AN
// HPC FORECAST", "(SAMPLE)", "SAMPLE-Res"); "SAMPLES" or "Sample" do not count.
bool MarksSample(const QString& text);

// "SAMPLE DATA - " for a sample set, else empty: the lead of its captions.
QString SampleLead(bool sample);

// text without a lead "SAMPLE DATA - " (or "SAMPLE DATA ") of its own, for a
// caption that already leads with SampleLead.
QString WithoutSampleLead(const QString& text);
