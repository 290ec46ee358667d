/*
 * Runs one HttpRequest through perform_one and folds the outcome into an HttpReply; a completed
 * transfer counts as answered whatever its status, so a 404 is not an error here.
 */
#include "services/http_request.h"

#include "services/http_transport.h"

namespace lumox::services {

HttpReply http_request(const HttpRequest& request) {
    HttpReply reply;
    HttpTransfer transfer;
    // Fills the HttpRequest part of the transfer; its other fields keep their defaults.
    static_cast<HttpRequest&>(transfer) = request;
    transfer.method = request.method == "POST" ? "POST" : "GET";
    HttpOutcome outcome = perform_one(transfer);
    if (outcome.too_large) {
        reply.error = "the reply is larger than " + std::to_string(request.max_bytes) + " bytes";
        return reply;
    }
    if (!outcome.completed) {
        reply.error = std::move(outcome.error);
        return reply;
    }
    reply.answered = true;
    reply.status = outcome.status;
    reply.body = std::move(outcome.body);
    return reply;
}

}  // namespace lumox::services
