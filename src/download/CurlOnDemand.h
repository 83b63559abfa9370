#pragma once
// The FTP library is loaded on the first transfer, not with the program
// (see CurlOnDemand.cpp). The libcurl calls of the transfer code stay as
// they are; these two say where the loading stands.

// True once libcurl is in the process (loaded by a transfer or otherwise).
bool CurlIsLoaded();

// Loads libcurl now if it is not yet loaded; false when it cannot be
// loaded (then every transfer fails as one whose library cannot start).
bool LoadCurl();
