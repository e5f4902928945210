#pragma once

// What every Kovalix program does first in main(), before Qt or any thread starts.
//
// Heap: a read allocates and frees page-sized image buffers dozens of times (grey copies,
// crops, binarised regions, the engine's own pix). glibc hands each big buffer back to the
// kernel and the next one is faulted in afresh, page by page; on a virtual machine those faults
// cost a quarter of a read. One arena and a padded heap top keep the pages for the next buffer.
//
// Runtime folder: Qt warns on every start when the session has none (cron, ssh, CI).
void PrepareProcess();
