#include "hodgson/detail/compiled_template.h"

namespace hodgson::detail {

__extension__ typedef unsigned __int128 UnsignedWide;

CompiledTemplate::CompiledTemplate(std::string_view text_template,
                                   std::span<const std::string_view> names) {
    std::size_t literal_start = 0;
    std::size_t pos = 0;
    while ((pos = text_template.find('{', pos)) != std::string_view::npos) {
        const std::size_t close = text_template.find('}', pos + 1);
        if (close == std::string_view::npos) break;
        const std::string_view name = text_template.substr(pos + 1, close - pos - 1);
        std::size_t slot = npos;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                slot = i;
                break;
            }
        }
        if (slot == npos) {  // unknown name: keep it as written
            pos = close + 1;
            continue;
        }
        if (pos > literal_start) {
            pieces_.push_back({text_template.substr(literal_start, pos - literal_start), npos});
        }
        pieces_.push_back({{}, slot});
        literal_start = pos = close + 1;
    }
    if (literal_start < text_template.size()) {
        pieces_.push_back({text_template.substr(literal_start), npos});
    }
}

void CompiledTemplate::render(std::string& out, std::span<const std::string_view> values) const {
    for (const Piece& piece : pieces_) {
        out += piece.slot == npos ? piece.literal : values[piece.slot];
    }
}

std::string_view write_decimal(WideInt value, std::span<char, 41> buffer) {
    // Work on the magnitude as unsigned so that the most negative value is fine.
    const bool negative = value < 0;
    UnsignedWide magnitude =
        negative ? static_cast<UnsignedWide>(0) - static_cast<UnsignedWide>(value)
                 : static_cast<UnsignedWide>(value);
    std::size_t pos = buffer.size();
    do {
        buffer[--pos] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) buffer[--pos] = '-';
    return {buffer.data() + pos, buffer.size() - pos};
}

}  // namespace hodgson::detail
