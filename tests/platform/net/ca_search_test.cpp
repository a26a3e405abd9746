/*
 * Checks which certificate files and folders are offered to OpenSSL, and in what order. The first
 * test replaces the loading step with a callback that records each offer and accepts a chosen
 * path, so empty files will do. The second builds a real TlsContext on a folder whose contents
 * change between two attempts.
 */
#include "platform/net/ca_search.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/net/tls_context.h"
#include "support/certificate.h"
#include "support/helpers.h"

namespace scraper {
namespace {

TEST(CaSearch, OffersInOrderUntilOneIsAccepted) {
  const TemporaryFolder root;
  for (const char* file : {"a.crt", "folder.pem/x", "file", "plain/b", "plain/a", "plain/.hidden",
                           "plain/folder.0/x", "hashed/1.0"}) {
    root.write(file, "");
  }
  // The target is relative to the folder of the link, so it points to the a.crt written above.
  std::filesystem::create_symlink("a.crt", root.pathOf("link.pem"));
  std::vector<std::string> locations;
  for (const char* name :
       {"missing.crt", "folder.pem", "file", "link.pem", "plain", "hashed", "a.crt"}) {
    locations.push_back(root.pathOf(name));
  }

  const auto offersUpTo = [&](std::string_view accepted) {
    std::string offers;
    // An offer is either a file or a directory, with the file pointer null for a directory. The
    // added slash tells the offer of hashed/ from those of its files.
    const bool found = searchCaLocations(locations, [&](const char* file, const char* directory) {
      const std::string path = file != nullptr ? file : std::string(directory) + "/";
      offers += path.substr(root.path().size() + 1) + " ";
      return path == root.pathOf(accepted);
    });
    return offers + (found ? "found" : "not found");
  };
  // A missing path, a folder named like a certificate and a file without a suffix are passed over.
  // Within plain the files come sorted, without the hidden one and the subfolder. The name 1.0
  // gets hashed offered as a directory first.
  EXPECT_EQ(offersUpTo("none"), "link.pem plain/a plain/b hashed/ hashed/1.0 a.crt not found");
  EXPECT_EQ(offersUpTo("plain/a"), "link.pem plain/a found");
  EXPECT_EQ(offersUpTo("hashed/"), "link.pem plain/a plain/b hashed/ found");
}

TEST(TlsContext, NeedsALocationThatOpenSslCanLoad) {
  const TemporaryFolder folder;
  const auto outcomeOfMaking = [&] {
    return outcomeOf([&] {
      const TlsContext context({folder.path()});
      return "made";
    });
  };
  // The useless file a stays in place for the second attempt, so one loadable file in the folder
  // is enough.
  folder.write("a", "no certificate");
  EXPECT_EQ(outcomeOfMaking(), "No SSL/TLS CA certificates found. [IOError]");
  folder.write("b", readFile(Certificate("DNS:a").file()));
  EXPECT_EQ(outcomeOfMaking(), "made");
}

}  // namespace
}  // namespace scraper
