#include "public/publicurl.h"

#include <cstddef>
#include <vector>

namespace {

constexpr std::string_view kPublicPiece = "public";
constexpr std::string_view kAddressStart = "JUX.";
constexpr std::size_t kMinAddressLength = 4;
constexpr std::size_t kShownTokenLength = 4;

bool IsPublicPiece(std::string_view piece) {
  if (piece.size() != kPublicPiece.size()) return false;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const char lower =
        piece[i] >= 'A' && piece[i] <= 'Z' ? static_cast<char>(piece[i] + 32) : piece[i];
    if (lower != kPublicPiece[i]) return false;
  }
  return true;
}

bool IsAddressPiece(std::string_view piece) {
  return piece.size() >= kMinAddressLength && piece.starts_with(kAddressStart);
}

std::vector<std::string_view> Pieces(std::string_view path) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    pieces.push_back(path.substr(start, slash - start));
    if (slash == std::string_view::npos) return pieces;
    start = slash + 1;
  }
}

// The index of the token piece; the piece count when there is none.
std::size_t TokenIndex(const std::vector<std::string_view>& pieces) {
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    if (IsPublicPiece(pieces[i])) return i + 1;
  }
  return pieces.size();
}

}  // namespace

std::string PublicUrl::CookiePath() const {
  return base_path + "/" + std::string(kPublicPiece) + "/" + token;
}

std::string PublicUrl::TokenValue() const {
  return context_path.empty() ? token : token + "/" + context_path;
}

std::string PublicUrl::TokenPath() const {
  return context_path.empty() ? CookiePath() : CookiePath() + "/" + context_path;
}

PublicUrl ParsePublicUrl(std::string_view path_info, std::string_view base_path) {
  PublicUrl url;
  url.base_path = base_path;
  const std::vector<std::string_view> pieces = Pieces(path_info);
  const std::size_t token = TokenIndex(pieces);
  if (token == pieces.size()) return url;
  url.token = pieces[token];
  for (std::size_t i = token + 1; i < pieces.size(); ++i) {
    if (!IsAddressPiece(pieces[i])) {
      url.further_segment = true;
      break;
    }
    if (!url.context_path.empty()) url.context_path += '/';
    url.context_path += pieces[i];
  }
  return url;
}

std::string MaskPublicToken(std::string_view path_info) {
  const std::vector<std::string_view> pieces = Pieces(path_info);
  const std::size_t token = TokenIndex(pieces);
  std::string masked;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) masked += '/';
    if (i == token) {
      masked.append(pieces[i].substr(0, kShownTokenLength)).append("...");
    } else {
      masked.append(pieces[i]);
    }
  }
  return masked;
}
