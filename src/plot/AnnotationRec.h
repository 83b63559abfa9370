#pragma once
// Custom text annotations as stored: at most 30, kept until the program
// ends (never written to a file), drawn in the order they were added.

#include <cstdint>
#include <vector>

#include <QString>

inline constexpr int kMaxAnnotations = 30;

struct AnnotationRec {
    // Placement 1: latitude (degrees north). Placement 2: fraction of the map
    // height from the bottom edge (0 bottom, 1 top).
    float AnchorY = 0;
    // Placement 1: longitude (degrees west-positive). Placement 2: fraction of
    // the map width from the right edge westward (0 right, 1 left).
    float AnchorX = 0;
    QString AnnotationText;  // as typed, line ends included; shown as plain text
    uint32_t TextColor = 0;  // stored colour value: 0 black, 0xFF0000 blue, 0xFF red
    int16_t TextSize = 8;    // points: 8, 10 or 14
    int16_t TextBold = 0;    // -1 bold
    int16_t AnchorMode = 1;  // 1 at the latitude and longitude, 2 at the screen position
    bool operator==(const AnnotationRec&) const = default;
};

struct AnnotationStore {
    std::vector<AnnotationRec> Items;  // 0..30, in the order added
    // What the annotation dialog offers next time (kept until the program
    // ends, never saved; 0 or empty until the dialog is first opened).
    uint32_t AnnotColor = 0;
    int16_t AnnotSize = 0;
    int16_t AnnotBold = 0;
    int16_t AnnotPlacement = 0;
    QString AnnotText;
};
