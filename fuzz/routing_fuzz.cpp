// The routing model and the label CSV reader over arbitrary input: status
// lines and sent commands interleaved, and whole CSV files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "channellabel.h"
#include "labelcsv.h"
#include "routingmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // First byte: the matrix size (sizes beyond the layouts included).
    const int matrixSize = data[0] % 160;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    routing::RoutingModel model(matrixSize);
    std::int64_t now = 0;
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view line = input.substr(start, end - start);
        // A leading '>' marks a command this console sent.
        if (line.starts_with('>'))
            model.NoteSent(line.substr(1), QStringLiteral("u"), now);
        else
            model.ApplyLine(line, now);
        now += 7;
        start = end + 1;
    }
    for (int out = 1; out <= model.Size(); ++out) {
        const routing::OutputState& state = model.Output(out);
        if (state.input < 0 || state.input > routing::kMaxChannels)
            __builtin_trap();
    }

    const labels::CsvRead read = labels::ParseCsv(QByteArray(input.data(), qsizetype(input.size())), matrixSize);
    for (const labels::Entry& entry : read.entries)
        if (entry.channel < 1 || entry.channel > matrixSize || entry.label.size() > labels::kMaxChars)
            __builtin_trap();
    return 0;
}
