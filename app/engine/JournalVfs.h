// A thin layer over SQLite's own file system that gathers the rollback
// journal's many small sequential writes (three per page: number, page,
// checksum) into large ones. SQLite syncs the journal before it changes a
// single page of the database, and every sync, read, size query, truncation
// and close writes the gathered bytes first, so what reaches the disk, and
// when it must be there, is unchanged.
#pragma once

// The name under which the layer is registered; connections choose it when
// they open.
extern const char kJournalVfsName[];

// Registers the layer once (not as the default). False when SQLite has no
// default file system to build on.
bool RegisterJournalVfs();
