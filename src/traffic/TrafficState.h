#pragma once
// What the evacuation traffic tool owns: the ETIS road network, the traffic forecast and the browser's selection.

struct TrafficState {};
