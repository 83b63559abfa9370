#pragma once
// What manual advisory entry owns between its windows.

struct EntryState {};
