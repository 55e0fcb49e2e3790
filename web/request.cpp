/*
 * Passes one web exchange to HttpRetrieve and gives the caller the results.
 */
#include "web/request.h"

#include "platform/http.h"
#include "platform/msgbox.h"

bool Request::Retrieve(bool formPost, const std::string& address, std::string& body, std::string& header,
                       std::string& reply) {
    CHttpExchange exchange;
    if (!HttpRetrieve(formPost, address, body, exchange)) {
        AfxMessageBox(kRetrieveFailed);
        return false;
    }
    // From here body holds the request text; set it again before another call.
    body = std::move(exchange.Request);
    header = std::move(exchange.Header);
    reply = std::move(exchange.Body);
    return true;
}
