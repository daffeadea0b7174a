/*
 * Turns listing and download calls into HTTP GETs on a bucket and the XML answers into pages. Both
 * calls build on BucketUrl, block in HttpClient::Get under its default time limits, and report a
 * failed response through FailureOf. A successful listing goes on to ParseListing, while a
 * download passes the body through unchanged.
 */
#include "engine/services/ObjectStoreClient.h"

#include <pugixml.hpp>

#include "engine/services/HttpClient.h"

namespace engine {

namespace {

// The store's own error first, then the transfer's, then the bare status.
std::string FailureOf(const HttpClient::Response& response) {
    // A refused request can carry an XML error in its body, which says more than the status. A 503
    // with an empty body falls through to "HTTP 503".
    const std::string stored = ObjectStoreClient::ErrorOf(response.body);
    if (!stored.empty()) return stored;
    if (!response.error.empty()) return response.error;
    return "HTTP " + std::to_string(response.status);
}

}  // namespace

ObjectStoreClient::ObjectStoreClient(Config config) : config_(std::move(config)) {
    while (!config_.endpoint.empty() && config_.endpoint.back() == '/') config_.endpoint.pop_back();
}

std::string ObjectStoreClient::BucketUrl() const {
    return config_.endpoint + "/" + HttpClient::Escape(config_.bucket);
}

std::string ObjectStoreClient::ErrorOf(const std::string& body) {
    pugi::xml_document doc;
    // An empty body or one that is not XML counts as no error document, so FailureOf moves on to
    // its next source.
    if (!doc.load_string(body.c_str())) return {};
    pugi::xml_node error = doc.child("Error");
    if (!error) return {};
    std::string code = error.child_value("Code");
    std::string message = error.child_value("Message");
    // child_value gives "" for a missing element: a code alone yields "NoSuchKey", without the
    // colon.
    return code + (message.empty() ? "" : ": " + message);
}

ObjectStoreClient::Page ObjectStoreClient::ParseListing(const std::string& body) {
    Page page;
    pugi::xml_document doc;
    if (!doc.load_string(body.c_str())) {
        page.error = "unreadable listing";
        return page;
    }
    pugi::xml_node result = doc.child("ListBucketResult");
    if (!result) {
        page.error = "unreadable listing";
        return page;
    }
    for (pugi::xml_node contents : result.children("Contents")) {
        Object object;
        object.key = contents.child_value("Key");
        // An entry without a Size is listed with 0 bytes.
        object.sizeBytes = contents.child("Size").text().as_llong(0);
        page.objects.push_back(std::move(object));
    }
    // A missing IsTruncated reads as "" and so means the last page.
    page.isTruncated = std::string(result.child_value("IsTruncated")) == "true";
    page.nextContinuationToken = result.child_value("NextContinuationToken");
    // A truncated page without a token cannot be continued: stop rather than loop on page one.
    if (page.isTruncated && page.nextContinuationToken.empty())
        page.error = "truncated listing without a token";
    // Objects already parsed stay in the page even when error is set, so callers must look at
    // error first.
    return page;
}

ObjectStoreClient::Page ObjectStoreClient::ListObjects(const std::string& prefix,
                                                       const std::string& continuationToken) const {
    std::string url = BucketUrl() + "?list-type=2&max-keys=" + std::to_string(config_.maxKeysPerPage) +
                      "&prefix=" + HttpClient::Escape(prefix);
    // The token is opaque and may hold "+", "/" or "=", so it is escaped in full; a bare "+" in a
    // query can be read as a space.
    if (!continuationToken.empty()) url += "&continuation-token=" + HttpClient::Escape(continuationToken);
    const HttpClient::Response response = HttpClient::Get(url);
    if (!response.ok()) {
        Page page;
        page.error = FailureOf(response);
        return page;
    }
    return ParseListing(response.body);
}

ObjectStoreClient::Download ObjectStoreClient::GetObject(const std::string& key) const {
    Download download;
    // Slashes stay as path separators while the rest is escaped: "a b/c" becomes "a%20b/c".
    const HttpClient::Response response = HttpClient::Get(BucketUrl() + "/" + HttpClient::Escape(key, true));
    if (!response.ok()) {
        download.error = FailureOf(response);
        return download;
    }
    download.content = response.body;
    return download;
}

}  // namespace engine
