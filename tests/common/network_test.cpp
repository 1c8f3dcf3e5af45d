// Requests, file transfers and the launch report, against a real HTTP server on loopback.
#include <httplib.h>

#include <future>

#include "base/json.h"
#include "base/random.h"
#include "common/conn.h"
#include "common/core_fixture.h"
#include "common/mgr_ads.h"
#include "common/transfers.h"
#include "platform/dialogs.h"
#include "platform/http.h"
#include "platform/platform.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using namespace std::chrono_literals;

/// Answers every request alike, and notes what it was sent. The path "/silent" is answered only as the server stops.
class ScriptedServer {
public:
    struct Received {
        std::string method, target, body, filename;
    };

    ScriptedServer() {
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            if (request.path == "/silent") return stopped_.wait();
            const std::lock_guard lock(mutex_);
            received_.push_back({request.method, request.target, request.body, request.get_header_value("filename")});
            response.status = status_;
            response.set_content(body_, "application/octet-stream");
        };
        server_.Get(".*", handler).Post(".*", handler).set_keep_alive_max_count(1);
        url = fmt::format("http://127.0.0.1:{}", server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~ScriptedServer() { stop(); }

    void stop() {
        if (!thread_.joinable()) return;
        stopping_.set_value();
        server_.stop();
        thread_.join();
    }

    void answer(int status, std::string body) {
        const std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }

    std::vector<Received> received() {
        const std::lock_guard lock(mutex_);
        return received_;
    }

    std::string url;

private:
    httplib::Server server_;
    std::thread thread_;
    std::promise<void> stopping_;
    std::shared_future<void> stopped_ = stopping_.get_future();
    std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    std::vector<Received> received_;
};

class ConnTest : public CoreFixture {
protected:
    ConnTest() { cfg.setServer(server.url); }

    void settle() {
        while (http.isBusy()) {
            http.waitForNews(5);
            http.advance();
        }
    }

    bool send(ConnRequest request) {
        request.event = [this](const ConnEvent& event) {
            (event.ret == CONN_PROGRESS ? progress : ends).push_back(event);
        };
        return conn.request(lifetime, std::move(request));
    }

    /// The one event that ends the request.
    ConnEvent exchange(ConnRequest request) {
        ends.clear();
        send(std::move(request));
        settle();
        EXPECT_EQ(ends.size(), 1);
        return ends.at(0);
    }

    ScriptedServer server;
    Platform platform{clock, folders, device};
    HttpClient& http = platform.http();
    Connection conn{http, cfg, log, folders.temp};
    std::vector<ConnEvent> progress, ends;
};

TEST_F(ConnTest, FillsTheTemplateAndPostsItsQuery) {
    cfg.set("conn.e", server.url + "/e?a={a}&b={b}{}&c={c}&k={admin_key}");
    cfg.set("admin_key", "s3");
    const Record params = {{"a", "x y?&{c}"}, {"c", false}, {"unnamed", 1}};
    exchange({.key = "e", .params = params});
    exchange({.key = "e", .method = ConnMethod::POST, .params = params});
    const auto received = server.received();
    const std::string query = "a=x+y%3F%26%7Bc%7D&b=&c=&k=s3";
    EXPECT_EQ(received.at(0).method + received[0].target, "GET/e?" + query);
    EXPECT_EQ(received.at(1).method + received[1].target + ' ' + received[1].body, "POST/e " + query);
}

TEST_F(ConnTest, AnyReplyToAGetIsOkAndDecodedIfItCanBe) {
    for (const auto& [status, body, decoded] : std::vector<std::tuple<int, std::string, Value>>{{200, "[1]", List{1}},
                                                                                                {200, "0", 0},
                                                                                                {200, "false", {}},
                                                                                                {200, "", {}},
                                                                                                {200, "\xFF{\"a", {}},
                                                                                                {500, "2", 2}}) {
        server.answer(status, body);
        const ConnEvent event = exchange({.key = "get_item"});
        EXPECT_EQ(std::tuple(event.ret, event.response, event.responseObj), std::tuple(CONN_OK, body, decoded));
    }
}

TEST_F(ConnTest, ReportsProgressInBothDirections) {
    const std::string big(3'000'000, 'x');
    server.answer(200, big);
    EXPECT_EQ(readFile(exchange({.key = "cloud_get", .method = ConnMethod::GET_FILE}).file).value_or("").size(),
              big.size());
    EXPECT_EQ(std::pair(progress.back().done, progress.back().all), std::pair(3e6, 3e6));

    putFile(folders.temp / "a.png", big.substr(1'000'000));
    exchange({.key = "upload_img", .method = ConnMethod::UPLOAD, .filename = "a.png", .baseDirectory = folders.temp});
    EXPECT_EQ(std::pair(progress.back().done, progress.back().all), std::pair(2e6, 2e6));
    EXPECT_EQ(server.received().back().filename, "a.png");
}

TEST_F(ConnTest, TimeOutsRefusalsAndOtherSchemesFail) {
    cfg.set("conn.silent", server.url + "/silent");
    EXPECT_THAT(exchange({.key = "silent", .method = ConnMethod::POST, .timeout = 0.1}).reason, HasSubstr("Timeout"));
    cfg.set("conn.local", "file://" + std::filesystem::absolute("CMakeLists.txt").string());
    EXPECT_THAT(exchange({.key = "local"}).reason, HasSubstr("protocol"));
    server.stop();
    const ConnEvent refused = exchange({.key = "get_item"});
    EXPECT_EQ(refused.ret, CONN_FAILED);
    EXPECT_THAT(refused.reason, HasSubstr("connect"));
}

TEST_F(ConnTest, AServerWhoseCertificateIsNotTrustedIsRefused) {
    const ScratchFolder keys;
    const Path certificate = keys.path() / "certificate.pem", key = keys.path() / "key.pem";
    const std::string make = fmt::format(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout {} -out {} 2>/dev/null",
        key.string(), certificate.string());
    ASSERT_EQ(std::system(make.c_str()), 0);
    httplib::SSLServer impostor(certificate.c_str(), key.c_str());
    impostor.Get("/", [](const httplib::Request&, httplib::Response& response) { response.set_content("{}", "text"); });
    cfg.set("conn.e", fmt::format("https://127.0.0.1:{}/", impostor.bind_to_any_port("127.0.0.1")));
    std::thread serving([&] { impostor.listen_after_bind(); });

    const ConnEvent event = exchange({.key = "e"});
    impostor.stop();
    serving.join();
    EXPECT_EQ(event.ret, CONN_FAILED);
    EXPECT_THAT(event.reason, HasSubstr("certificate"));
}

TEST_F(ConnTest, WhatCannotBeSentReturnsFalse) {
    EXPECT_FALSE(send({}));
    EXPECT_FALSE(send({.key = "upload_img", .method = ConnMethod::UPLOAD, .filename = "a.png"}));
    EXPECT_FALSE(send({.key = "get_item", .method = static_cast<ConnMethod>(9)}));
    EXPECT_THAT(ends, IsEmpty());
    EXPECT_FALSE(send({.key = "unknown"}));
    EXPECT_EQ(std::pair(ends.at(0).ret, ends[0].reason), std::pair(CONN_ERR, std::string("No url found.")));
    EXPECT_FALSE(http.isBusy());
}

TEST_F(ConnTest, ACancelledRequestFallsSilent) {
    cfg.set("conn.e", server.url + "/{path}");
    send({.key = "e", .params = {{"path", "silent"}}});
    for (int frame = 0; frame < 10; ++frame) http.waitForNews(2), http.advance();
    EXPECT_EQ(exchange({.key = "e"}).ret, CONN_OK);

    ends.clear();
    send({.key = "e"});
    send({.key = "e", .params = {{"path", "silent"}}, .multi_process = true});
    conn.abort("e");
    settle();
    EXPECT_THAT(ends, ElementsAre(testing::Field(&ConnEvent::ret, CONN_OK)));
}

TEST_F(ConnTest, ARequestOutlivesItsOwnerButItsCallbackDoesNot) {
    send({.key = "event_op", .method = ConnMethod::POST});
    lifetime.end();
    settle();
    EXPECT_EQ(server.received().size(), 1);
    EXPECT_THAT(ends, IsEmpty());
}

TEST_F(ConnTest, ACallbackThatThrowsIsToldOfFailureOnce) {
    std::vector<ConnResult> results;
    conn.request(lifetime, {.key = "get_item", .event = [&](const ConnEvent& event) {
                                results.push_back(event.ret);
                                conn.abortAll();
                                event.responseObj.asList();
                            }});
    settle();
    EXPECT_THAT(results, ElementsAre(CONN_OK, CONN_FAILED));
}

class TransfersTest : public ConnTest {
protected:
    std::string upload() {
        std::string outcome;
        transfers.uploadSettings(
            lifetime, "1", "me", [&] { outcome += "done"; }, [&] { outcome += "failed"; });
        settings.clearTemp();
        settle();
        return outcome;
    }

    std::vector<CloudDownload> download() {
        std::vector<CloudDownload> outcomes;
        transfers.downloadSettings(lifetime, "1", "me", [&](CloudDownload outcome) { outcomes.push_back(outcome); });
        settle();
        return outcomes;
    }

    Transfers transfers{conn, http, platform.display(), cfg, log, folders.temp};
    Path cloudCopy = folders.temp / "settings.jsn";
};

TEST_F(TransfersTest, AnUploadTakesItsBytesAtOnceAndAlwaysReports) {
    putFile(cloudCopy, "{}");
    EXPECT_FALSE(transfers.uploadSettings(lifetime, "1", ""));
    EXPECT_EQ(upload(), "done");
    EXPECT_EQ(server.received().at(0).body, "{}");
    EXPECT_EQ(upload(), "failed") << "no file";
    putFile(cloudCopy, "{}");
    server.answer(500, "oops");
    EXPECT_EQ(upload(), "failed");
    cfg.setServer("");
    EXPECT_EQ(upload(), "failed");
}

TEST_F(TransfersTest, OnlyASuccessfulDownloadLeavesAFile) {
    server.answer(500, "oops");
    EXPECT_THAT(download(), ElementsAre(CloudDownload::Failed));
    server.answer(404, "none");
    EXPECT_THAT(download(), ElementsAre(CloudDownload::NoCopyYet));
    EXPECT_TRUE(std::filesystem::is_empty(folders.temp));
    server.answer(200, "{}");
    EXPECT_THAT(download(), ElementsAre(CloudDownload::Received));
    EXPECT_EQ(readFile(cloudCopy), "{}");
    EXPECT_THAT(server.received().back().target, HasSubstr("pswd=" + cfg.text("cloud_pswd")));
    EXPECT_THAT(console, testing::Not(HasSubstr(cfg.text("cloud_pswd"))));
    cfg.setServer("");
    EXPECT_THAT(download(), ElementsAre(CloudDownload::Failed));
}

TEST_F(TransfersTest, APictureIsFetchedOnceForAllWhoWait) {
    server.answer(200, *files.getResString("images/arrow_down.png"));
    const std::string url = server.url + "/a.png";
    std::string order;
    Lifetime leaver;
    for (const char caller : {'a', 'x', 'b'}) {
        const auto onReady = [&, caller](const std::string&) {
            order += transfers.getRemoteImage(lifetime, url) ? caller : '?';
        };
        EXPECT_FALSE(transfers.getRemoteImage(caller == 'x' ? leaver : lifetime, url, onReady));
    }
    leaver.end();
    settle();
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(server.received().size(), 1);
    transfers.clearCache();
    EXPECT_TRUE(std::filesystem::is_empty(folders.temp));
}

TEST_F(TransfersTest, AnErrorPageIsNeitherCachedNorRetried) {
    server.answer(404, "<html>");
    for (int attempt = 0; attempt < 2; ++attempt) {
        transfers.getRemoteImage(lifetime, server.url + "/a.png", [](const std::string&) { FAIL(); });
        settle();
    }
    EXPECT_EQ(server.received().size(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(folders.temp));
}

TEST_F(TransfersTest, NoAddressSteersAPath) {
    for (const auto& [url, name] :
         std::vector<std::pair<std::string, std::string>>{{"https://h:1/a.b.png", "ol_s__h1_a_b.png"},
                                                          {"img/a.jpeg", "img_a_jpeg"},
                                                          {"../x", ".._x"},
                                                          {"a\\b", "a_b"},
                                                          {"..", ""},
                                                          {".", ""}}) {
        EXPECT_EQ(remoteImageName(url), name);
    }
    transfers.getRemoteImage(lifetime, "file:///etc/hostname");
    EXPECT_FALSE(transfers.download(lifetime, server.url + "/a", "../documents/settings.jsn", {}));
    EXPECT_FALSE(http.isBusy());
}

class LaunchReportTest : public ConnTest {
protected:
    bool launch(std::string reply) {
        server.answer(200, std::move(reply));
        LaunchReport report(conn, cfg, settings, device, platform.dialogs(), random, {360, 640});
        report.init();
        settle();
        return report.inited();
    }

    Random random{1};
};

TEST_F(LaunchReportTest, StoresPlainFieldsThenOverrides) {
    settings.set("svr_time", 1);
    EXPECT_FALSE(launch("[1]"));
    EXPECT_TRUE(launch(R"({"on": "TRUE", "one": "1", "lang": "en", "list": [1], "ad": "a",
        "override_content": {"android": {"ad": "b"}, "ios": {"ad": "c"}, "raw": "true"}})"));
    EXPECT_EQ(encodeJson(settings.record()), R"({"ad":"b","on":true,"one":"1","raw":"true","touchTimes":1})");
    EXPECT_THAT(server.received().back().target,
                HasSubstr("&dv=x86%5F64%5BDesktop%5D&sw=360&sh=640&device_lang=en&lang=current"));
}

TEST_F(LaunchReportTest, TheSameMessageShowsAtEverySecondStart) {
    launch(R"({"ad_msg": "Hello"})");
    EXPECT_FALSE(platform.dialogs().currentAlert());
    std::vector<std::string> shown;
    for (int start = 0; start < 3; ++start) {
        launch(R"({"ad_msg": "Hello", "ad_url": "https://moor.example"})");
        shown.push_back(settings.getStr("last_ad_msg"));
    }
    EXPECT_THAT(shown, ElementsAre("Hello", "", "Hello"));
    ASSERT_TRUE(platform.dialogs().currentAlert());
    EXPECT_EQ(platform.dialogs().currentAlert()->message, "Hello");
}

class AdvertAddressTest : public LaunchReportTest, public testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(AdvertAddressTest, OpensOnlyAWebOrStoreAddressFromTheServer) {
    const auto& [url, opens] = GetParam();
    std::vector<std::string> opened;
    device.opener = [&](const std::string& address) { opened.push_back(address); };
    server.answer(200, fmt::format(R"({{"ad_msg": "News", "ad_url": "{}"}})", url));
    LaunchReport report(conn, cfg, settings, device, platform.dialogs(), random, {360, 640});
    report.init();
    settle();
    ASSERT_TRUE(platform.dialogs().currentAlert());
    platform.dialogs().currentAlert()->onAnswer(1);  // OK
    EXPECT_EQ(opened.size(), opens ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(Addresses, AdvertAddressTest,
                         testing::Values(std::pair{"https://moor.example/news", true},
                                         std::pair{"market://details?id=moor", true},
                                         std::pair{"file:///etc/passwd", false}, std::pair{"javascript:x", false}));

}  // namespace
}  // namespace gm
