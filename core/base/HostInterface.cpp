/*
 * Keeps the installed host behind a file-local pointer that falls back to a do-nothing host.
 */
#include "core/base/HostInterface.h"

namespace {
IQuorHost g_nullHost;
IQuorHost* g_host = &g_nullHost;
}  // namespace

IQuorHost& GetQuorHost() {
    return *g_host;
}

void SetQuorHost(IQuorHost* host) {
    g_host = host ? host : &g_nullHost;
}
