/*
 * Keeps a link's trace secrets and its last two job requests, which place the secret bytes of
 * received frames so they can be masked in traces.
 */
#include "core/transfer/Link.h"
#include "core/image/TraceSecrets.h"
#include "core/protocol/AnswerCheck.h"

const TraceSecrets &Link::traceSecrets() const
{
    return m_secrets ? *m_secrets : unknownModelSecrets();
}

void Link::noteRequest(const QByteArray &frame, int mode, int profile)
{
    m_requestMode = mode;
    m_requestProfile = profile;
    m_requests.prepend(requestPayloadOf(frame, TWriteMode(mode), profile));
    // Newest first, at most two kept: the current request and the one before it.
    while (m_requests.size() > 2)
        m_requests.removeLast();
}

std::vector<bool> Link::hiddenInReceived(const QByteArray &bytes) const
{
    return traceSecrets().frameMask(bytes, TWriteMode(m_requestMode), m_requestProfile, m_requests);
}
