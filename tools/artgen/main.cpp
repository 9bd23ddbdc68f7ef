// SPDX-License-Identifier: GPL-3.0-or-later
// artgen: renders the sources under art/ into the shipped asset tree.
//
//   artgen --art art --out assets [--po po] [--manifest src/shell] [--icons packaging/icons]
//          [--contact-sheet sheet.png]
//
// The pictures with words are rendered once in English and once per language of
// shell/Languages.h from po/<code>.po; a language keeps, under PICTURE/<code>/, the
// pictures that differ from the English ones. A contact sheet is made per language too
// (sheet-de.png beside sheet.png).
//
// The output is committed, so an ordinary build never runs this tool.

#include "Composer.h"
#include "ContactSheet.h"
#include "Drawings.h"
#include "GifReader.h"
#include "Icons.h"
#include "Manifest.h"

#include "shell/Languages.h"

#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include <unistd.h>

namespace {

struct Options {
    std::filesystem::path art;
    std::filesystem::path out;
    std::filesystem::path manifest;
    std::filesystem::path icons;
    std::filesystem::path po;
    std::optional<std::filesystem::path> contactSheet;
};

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--art") == 0 && hasValue) {
            options.art = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            options.out = argv[++i];
        } else if (std::strcmp(argv[i], "--manifest") == 0 && hasValue) {
            options.manifest = argv[++i];
        } else if (std::strcmp(argv[i], "--po") == 0 && hasValue) {
            options.po = argv[++i];
        } else if (std::strcmp(argv[i], "--icons") == 0 && hasValue) {
            options.icons = argv[++i];
        } else if (std::strcmp(argv[i], "--contact-sheet") == 0 && hasValue) {
            options.contactSheet = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (options.art.empty() || options.out.empty()) {
        return std::nullopt;
    }
    if (options.manifest.empty()) {
        // The art folder sits at the top of the source tree, beside src/.
        options.manifest = options.art.parent_path() / "src" / "shell";
    }
    if (options.po.empty()) {
        options.po = options.art.parent_path() / "po";
    }
    if (options.icons.empty()) {
        options.icons = options.art.parent_path() / "packaging" / "icons";
    }
    return options;
}

// A drawing's GIF as a surface, for the contact sheet.
std::optional<artgen::Picture> drawingPicture(const std::filesystem::path& gif, const std::string& name) {
    const auto grey = artgen::readGifGrey(gif);
    if (!grey) {
        return std::nullopt;
    }
    artgen::Surface surface(grey->width, grey->height);
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < grey->height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < grey->width; ++x) {
            const std::uint32_t v = grey->pixels[static_cast<std::size_t>(y) * grey->width + x];
            row[x] = 0xFF000000u | (v << 16) | (v << 8) | v;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return artgen::Picture{name, std::move(surface)};
}

// Comic Neue has no Cyrillic: Russian and Ukrainian are set in another rounded face that
// has it, narrow enough for the buttons' longer words. The Latin languages keep the
// sources' own.
std::string fontFor(std::string_view code) {
    return code == "ru" || code == "uk" ? "Eurofurence" : "";
}

bool sameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::ifstream left(a, std::ios::binary);
    std::ifstream right(b, std::ios::binary);
    return left && right &&
           std::equal(std::istreambuf_iterator<char>(left), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(right), std::istreambuf_iterator<char>());
}

std::filesystem::path besideSheet(const std::filesystem::path& sheet, const std::string& code) {
    return sheet.parent_path() / (sheet.stem().string() + "-" + code + sheet.extension().string());
}

// Renders the interface in one language into a scratch folder and keeps, under
// PICTURE/<code>/, what differs from English. Returns the pictures kept.
std::vector<artgen::Picture> renderLanguage(const Options& options, const artgen::Wording& wording) {
    const std::filesystem::path pictureDir = options.out / "PICTURE";
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("artgen-" + std::to_string(getpid()) + "-" + wording.code);
    std::filesystem::create_directories(scratch);
    artgen::InterfaceArt art = artgen::renderInterface(options.art, scratch, wording);
    const std::filesystem::path own = pictureDir / wording.code;
    std::filesystem::remove_all(own);
    std::filesystem::create_directories(own);
    std::vector<artgen::Picture> kept;
    for (std::vector<artgen::Picture>* pictures : {&art.screens, &art.faces}) {
        for (artgen::Picture& picture : *pictures) {
            if (!sameBytes(scratch / picture.file, pictureDir / picture.file)) {
                std::filesystem::copy_file(scratch / picture.file, own / picture.file);
                kept.push_back(std::move(picture));
            }
        }
    }
    std::filesystem::remove_all(scratch);
    return kept;
}

int run(const Options& options) {
    const std::filesystem::path pictureDir = options.out / "PICTURE";
    std::filesystem::create_directories(pictureDir);

    const artgen::DrawingReport drawingReport = artgen::renderDrawings(options.art, pictureDir);
    const std::vector<int>& missing = drawingReport.missing;
    for (const std::string& failure : drawingReport.failed) {
        std::cerr << "artgen: drawing not rendered: " << failure << '\n';
    }
    for (int n : missing) {
        std::cerr << "artgen: art/drawings/" << artgen::twoDigits(n)
                  << ".svg is missing; its GIF was left as it is\n";
    }
    std::vector<artgen::Thumbnail> thumbnails = artgen::renderThumbnails(options.art, pictureDir);
    artgen::InterfaceArt ui = artgen::renderInterface(options.art, pictureDir, artgen::Wording{});
    std::vector<artgen::Wording> languages;
    std::size_t languagePictures = 0;
    for (std::string_view code : tintaro::kLanguages) {
        artgen::Wording wording{std::string(code),
                                artgen::Catalogue::read(options.po / (std::string(code) + ".po")),
                                fontFor(code)};
        std::vector<artgen::Picture> pictures = renderLanguage(options, wording);
        languagePictures += pictures.size();
        if (options.contactSheet) {
            std::vector<const artgen::Picture*> screens;
            std::vector<const artgen::Picture*> faces;
            for (const auto& p : pictures) {
                (p.surface.width() > 400 ? screens : faces).push_back(&p);
            }
            artgen::writeContactSheet(besideSheet(*options.contactSheet, wording.code),
                                      {{"Screens (" + wording.code + ")", screens, 0.5},
                                       {"Faces and panels (" + wording.code + ")", faces, 1.0}});
        }
        languages.push_back(std::move(wording));
    }
    artgen::writeMessageCatalogue(languages, options.manifest);
    std::vector<artgen::Picture> icons = artgen::renderIcons(options.art, options.out);
    artgen::renderDesktopIcons(options.art, options.icons);

    const std::vector<std::string> unmeasured = artgen::writeManifest(pictureDir, options.manifest);
    for (const std::string& file : unmeasured) {
        std::cerr << "artgen: PICTURE/" << file << " does not exist; the manifest lists it with length 0\n";
    }

    if (options.contactSheet) {
        std::vector<artgen::Picture> drawings;
        for (int n = 0; n <= artgen::kDrawingCount; ++n) {
            const std::string name = artgen::twoDigits(n) + ".GIF";
            if (auto picture = drawingPicture(pictureDir / name, name)) {
                drawings.push_back(std::move(*picture));
            }
        }
        std::vector<artgen::Picture> cards;
        for (auto& t : thumbnails) {
            cards.push_back({t.file, std::move(t.surface)});
        }
        auto pointers = [](const std::vector<artgen::Picture>& pictures) {
            std::vector<const artgen::Picture*> out;
            for (const auto& p : pictures) {
                out.push_back(&p);
            }
            return out;
        };
        // Cursors are tiny: show them three times their size.
        std::vector<const artgen::Picture*> cursors;
        std::vector<const artgen::Picture*> artwork;
        for (const auto& icon : icons) {
            (icon.surface.width() <= 64 ? cursors : artwork).push_back(&icon);
        }
        std::vector<const artgen::Picture*> panels;
        std::vector<const artgen::Picture*> backgrounds;
        for (const auto& screen : ui.screens) {
            (screen.surface.width() > 400 ? backgrounds : panels).push_back(&screen);
        }
        artgen::writeContactSheet(*options.contactSheet, {{"Drawings", pointers(drawings), 0.3},
                                                          {"Backgrounds", backgrounds, 0.8},
                                                          {"Panels", panels, 1.0},
                                                          {"Faces", pointers(ui.faces), 1.0},
                                                          {"Thumbnails", pointers(cards), 1.0},
                                                          {"Cursors and small icons (x3)", cursors, 3.0},
                                                          {"Window icon and splash", artwork, 1.0}});
    }
    std::cout << "artgen: " << (artgen::kDrawingCount - missing.size() - drawingReport.failed.size())
              << " drawings, " << thumbnails.size() << " thumbnails, " << ui.faces.size() << " faces, "
              << ui.screens.size() << " screens, " << languagePictures << " pictures in " << languages.size()
              << " languages, " << icons.size() << " icons, " << std::size(artgen::kDesktopIconSizes)
              << " menu icon sizes\n";
    // A text that does not fit its picture fails the run, as a broken drawing does; a
    // drawing not yet written does not.
    const std::vector<std::string> problems = artgen::takeWordProblems();
    for (const std::string& problem : problems) {
        std::cerr << "artgen: " << problem << '\n';
    }
    return drawingReport.failed.empty() && problems.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::cerr
            << "usage: artgen --art DIR --out DIR [--po DIR] [--manifest DIR] [--icons DIR] [--contact-sheet "
               "FILE.png]\n";
        return 2;
    }
    try {
        return run(*options);
    } catch (const std::exception& error) {
        std::cerr << "artgen: " << error.what() << '\n';
        return 1;
    }
}
