// What follows a commit of the preference store. On the desktop and the phone nothing: SQLite
// synced the file before the commit returned. In the browser the store's file lives in the
// page's memory file system, mounted over IndexedDB: each commit asks the page to copy the
// store's folder into IndexedDB (web/page.js), one copy at a time and once more when commits
// came in while one ran, so the last commit always reaches it. The page counts the commits
// asked for and those copied, and a failed copy comes back as a warning on the debug log.
// Depends on Emscripten in the browser build (the .cpp only).
#pragma once

namespace engine {

void flushCommittedStore();

}  // namespace engine
