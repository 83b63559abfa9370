#pragma once
// Data sets shipped to show the program at work (an illustrative forecast,
// invented facility times) say so in their own records: a word SAMPLE in
// capitals. Everything drawn from such a set must say SAMPLE DATA where it
// is shown, so that nobody takes it for an issued product: the readers note
// the mark and the caption builders lead with SampleLead.

#include <QString>

#include "core/AdvyRec.h"

// True when text holds the word SAMPLE in capitals ("SAMPLE DATA - NOT AN
// HPC FORECAST", "(SAMPLE)", "SAMPLE-Res"); "SAMPLES" or "Sample" do not count.
bool MarksSample(const QString& text);

// "SAMPLE DATA - " for a sample set, else empty: the lead of its captions.
QString SampleLead(bool sample);

// text without a lead "SAMPLE DATA - " (or "SAMPLE DATA ") of its own, for a
// caption that already leads with SampleLead.
QString WithoutSampleLead(const QString& text);

// True when the advisory's strike probabilities are SAMPLE figures: those the
// program folder's Katrina (2005) and Isabel (2003) storm files carry, worked
// out from average track errors (tools/strikeprobs) because the advisories of
// those storms reached the program without them. The storm file has no room
// for a mark of its own, so these storms are known by name and year; an
// advisory without probabilities is never a sample.
bool HasSampleStrikeProbs(const AdvyRec& rec);
