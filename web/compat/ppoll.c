// emscripten declares ppoll but has none, and its poll cannot look at node's own streams (the
// driver's input under NODERAWFS). Its programs get no signals either, so there is nothing for
// a wait to be woken by: every descriptor counts as ready, and the read that follows is the wait
// (reads on node's streams block).
#include <poll.h>
#include <signal.h>
#include <time.h>

int ppoll(struct pollfd* fds, nfds_t count, const struct timespec* timeout, const sigset_t* mask) {
    (void)timeout;
    (void)mask;
    for (nfds_t i = 0; i < count; ++i) {
        fds[i].revents = (short)(fds[i].events & (POLLIN | POLLOUT));
    }
    return (int)count;
}
