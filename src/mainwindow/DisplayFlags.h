#pragma once
// Display and option flags that the menus and tool bars show. Each belongs to
// the subsystem named beside it; the main window keeps them here until that
// subsystem holds its own copy, so the menu-state computation has one place to
// read. Flags are 16-bit: -1 on, 0 off, unless a value range is given.

#include <array>
#include <cstdint>

struct DisplayFlags {
    // --- storm plotting ---
    int16_t BriefingMode = 0;
    int16_t BriefingLessSpecific = 0;
    int16_t InfoBoxOn = 0;
    int16_t InfoBoxTechnical = 0;
    int16_t LabelsOn = 0;
    int16_t LabelFcstPoints = -1;
    int16_t LabelDayOfWeek = 0;
    int16_t LabelTime = -1;
    int16_t LabelBold = 0;
    int16_t ProbabilitiesOn = 0;
    int16_t WindTagsOn = 0;
    int16_t WindTagCount = 0;  // 0..100
    int16_t WindTagsInKnots = 0;
    int16_t ShowWarnStripes = -1;
    int16_t ShowWarnFlags = 0;
    int16_t AnnotOn = 0;
    int16_t AnnotationCount = 0;  // 0..30
    int16_t ActualTrackAheadHidden = 0;
    int16_t StormPlotsHidden = 0;
    int16_t DisclaimersOption = -1;
    int16_t DisclaimersShown = -1;
    int16_t LabelNudgeCount = 0;  // 0..13 entries of the label-nudge table in use
    // --- base map ---
    int16_t NamesOn = -1;
    int16_t CityNamesOn = -1;
    int16_t RangeMarksOn = 0;
    int16_t LatLonMarksOn = -1;
    // --- track and wind ---
    int16_t StatsGraphOn = 0;
    // --- what-if ---
    int16_t ErrorConeMode = 0;
    int16_t ErrorEllipseMode = 0;
    int16_t EllipseHour = 0;  // forecast hour of the error ellipse
    int16_t ErrorPlusWinds = 0;
    int16_t AltTrackActive = 0;
    int16_t AltTrackKind = 0;  // 1 left, 2 right, 3 direct hit
    // --- rain, flood, gages, tides ---
    int16_t RainDayShown = 0;  // 0 none, 1..3 day shown
    int16_t QPFLoaded = 0;
    int16_t AskQPFFile = 0;  // -1: the rain loader asks for a file; 0 reads the latest
    int16_t RFOLoaded = 0;
    int16_t QPFIsOld = 0;
    int16_t RFOFileIsOld = 0;
    int16_t FloodMode = 0;
    int16_t FloodOutlookShown = 0;
    int16_t RiverGageConfigLoaded = 0;
    int16_t NOAATideGagesShown = 0;
    int16_t NOAATideDataLoaded = 0;
    int16_t NOAATideLoadFull = 0;  // -1: the next tide load reads the full data set
    int16_t LoadOldTideFile = 0;
    int16_t TidesAvailable = 0;
    // --- traffic ---
    int16_t ETISPlotOn = 0;
    int16_t ETISBrowseOn = 0;
    int16_t ETISTableTarget = 0;  // 0 none, 1..6
    // --- overlays and historical tracks ---
    int16_t OverlayListStorms = -1;
    int16_t OverlaySetupDone = 0;  // 0 after a storm file was loaded; the first multi-track command sets it
    int16_t HistScanFormOpen = 0;
    int16_t ScanAllAreas = 0;  // -1: the scan covers all areas, not a target box
    int16_t HistScanDisplayOn = 0;
    int16_t ScanBoxPlaced = 0;
    int16_t ScanSelectedCount = 0;
    float ScanBoxCenterLat = 0.0f;
    float ScanBoxCenterLon = 0.0f;
    // --- data download ---
    int16_t AutoLogon = 0;
    int16_t DownloadRetryOtherSite = 0;  // -1: the automatic download closed to try the other site
    // --- exercises ---
    int16_t ExWizardOn = 0;
    // --- evacuation ---
    int32_t EvacLocCount = 0;
    int16_t FacilitiesLoaded = 0;
    int16_t AlertEnabled = -1;
    int16_t DecisionArcsDrawn = 0;
    int16_t DecisionArcsOn = 0;
    int16_t BarGraphOn = 0;
    int16_t BarGraphDirty = 0;
    int16_t ClrTimeBrowseOn = 0;
    // --- program core ---
    int16_t RiskProfileAvailable = 0;
    int16_t FourDayMode = 0;
    int16_t FiveDayMode = 0;
};
