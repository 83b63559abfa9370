#pragma once
// Strike probabilities of the displayed advisory at the 63 fixed sites: one
// small box per site with the percentage, coloured by how high it is against
// the largest probability possible at the site's lead time, relative to the
// site that scores highest; a caption and a four-class legend in a band
// along the bottom edge. Switch: ProbabilitiesOn (-1 on).
//
// An advisory stored without its probabilities (101 at site 1) shows "-" at
// every site and says so in the band; the message box that tells the user
// comes from ProbabilitiesNotReceivedNotice, once per advisory, outside the
// redraw (a modal box inside an animation tick would re-enter the redraw).

#include <optional>

#include <QString>

#include "plot/PlotLayer.h"

// Lead hour 1..72 of a site (degrees, longitude west-positive) for the
// storm at hour 0 and the hourly forward speeds (knots, hours 1..72): the
// first hour at which the running whole-number total of the speeds reaches
// the site's distance (whole degrees x 60 nm), 72 when it never does.
int ProbLeadHour(float siteLat, float siteLon, const TrackState& track);
// Largest possible probability (percent, 10..97) at a lead hour 1..72.
int MaxPossibleProb(int leadHour);
// Ratio 0..100 of a probability to the largest possible; above 100 (the
// not-received marker) counts as 0.
int ProbRatio(int prob, int maxPossible);
// Class value 0..100 of a ratio against the best ratio (0 when best is 0).
int ProbClassValue(int ratio, int bestRatio);
// Box colour of a class value: light red from 80, yellow from 60, light
// blue from 40, else white.
uint32_t ProbClassColor(int classValue);
// Box text: "45%", or "-" for 0 and for values above 100.
QString ProbText(int prob);
// The caption band's text: "<storm> # <n> Strike Probabilities (Color=Ratio:
// Actual/Possible)"; for sample probabilities "SAMPLE DATA - <storm> # <n>
// Strike Probs (Color=Actual/Possible)", of the same length.
QString StrikeProbCaption(const AdvyRec& advy, const QString& stormName);

// True when the advisory was stored without its probabilities.
bool ProbabilitiesNotReceived(const AdvyRec& advy);

class StrikeProbLayer : public PlotLayer {
public:
    bool IsOn(const PlotContext& ctx) const override;
    void Draw(PlotContext& ctx) override;
};

// The text of the not-received message for the displayed advisory when its
// probabilities are on and were not received and the message was not yet
// shown for this advisory (storm file and index); marks it shown. The main
// window shows it (OK only) after the advisory or the probability switch
// changed, never from inside a redraw.
std::optional<QString> ProbabilitiesNotReceivedNotice(PlotView& view);
