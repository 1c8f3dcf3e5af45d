/*
 * Carries the tests' requests over HTTP and turns each result into a plain Answer. Parameters
 * travel in the query for get and upload, and in the form body for post.
 */
#include "server/server_test.h"

namespace gm {
namespace {

Answer answerOf(const httplib::Result& result) {
    // A failed connection gives status 0, so a test's status check fails instead of reading a
    // missing response.
    return result ? Answer{result->status, result->body} : Answer{};
}

httplib::Params paramsOf(const Params& params) {
    return {params.begin(), params.end()};
}

}  // namespace

Answer Player::get(const std::string& path, const Params& params) {
    return answerOf(client_.Get(path, paramsOf(params), {}));
}

Answer Player::post(const std::string& path, const Params& params) {
    return answerOf(client_.Post(path, paramsOf(params)));
}

Answer Player::upload(const std::string& path, const Params& params, const std::string& body,
                      const std::string& filename) {
    // The body is the save itself, so the parameters have to go into the address.
    const std::string target = httplib::append_query_params(path, paramsOf(params));
    return answerOf(client_.Post(target, {{"filename", filename}}, body, "application/octet-stream"));
}

ServerOptions testServerOptions(const Path& data) {
    return {.data = data,
            .adminKey = std::string(TEST_ADMIN_KEY),
            .cloudPassword = std::string(TEST_CLOUD_PASSWORD),
            .banned = {"Android_banned"}};
}

}  // namespace gm
