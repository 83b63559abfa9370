#pragma once
// The class of an ETIS congestion code: 0 None, 1-4 Light, 5-8 Moderate,
// 9-16 Heavy, 17-250 Extreme, 251-1000 Closed; codes below 0 or above 1000
// belong to none. The map, the browse panel and the road table name a code by
// its class and colour it in their own colours.

#include <cstdint>

#include <QString>

enum class CongestionClass { None, Light, Moderate, Heavy, Extreme, Closed, Unclassed };

CongestionClass CongestionClassOf(int code);
// "None", "Light", ...; empty for a code of no class.
QString CongestionWord(int code);
