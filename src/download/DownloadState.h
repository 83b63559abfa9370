#pragma once
// What data download owns: the download profile, the site logon and the last run's status.

struct DownloadState {};
