# Thin wrappers over CMake and CTest. `make run` and `make test` install what is missing first.
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
BUILD_BENCH ?= build-bench
BUILD_FUZZ ?= build-fuzz
JOBS       ?= $(shell nproc)
# `make install` is for the current user; `sudo make install PREFIX=/usr/local` for everyone.
PREFIX     ?= $(HOME)/.local
CMAKE_GEN  := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build run test test-sanitize bench accuracy screenshots fuzz format-check install uninstall clean

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/app/kestrova

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 300 -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(BUILD_SAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DKESTROVA_SANITIZE=ON
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=0:detect_odr_violation=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure --timeout 600 -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD_BENCH) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DKESTROVA_BUILD_TESTS=OFF -DKESTROVA_BUILD_BENCH=ON
	cmake --build $(BUILD_BENCH) -j $(JOBS)
	@for b in $(BUILD_BENCH)/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; done

# How much of generated documents comes back, read as text, text PDFs, scans and photos, against the rules
# and against a person; a measure, not a test.
# LANGUAGE_DATA=/usr/share/tesseract-ocr/5/tessdata reads with Debian's data instead of the best.
accuracy: build
	$(BUILD)/tools/accuracy/kestrova-accuracy $(if $(LANGUAGE_DATA),--language-data $(LANGUAGE_DATA))

screenshots: build
	tools/screenshots/make-screenshots $(BUILD)

# Fails on a tracked source file that the project's .clang-format would change.
format-check: deps
	@git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

fuzz: deps
	CXX=clang++ cmake -S . -B $(BUILD_FUZZ) $(CMAKE_GEN) -DKESTROVA_FUZZ=ON -DKESTROVA_BUILD_TESTS=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	@for f in $(BUILD_FUZZ)/tools/fuzz/fuzz_*; do if [ -f "$$f" ] && [ -x "$$f" ]; then "$$f" -max_total_time=60 -timeout=5 || exit 1; fi; done

# The desktop database and the user's systemd learn of the new files where they exist; a
# failure there (no session bus under sudo, tools missing) does not undo the install.
define refresh-desktop
	@update-desktop-database -q $(PREFIX)/share/applications 2>/dev/null || true
	@systemctl --user daemon-reload 2>/dev/null || true
endef

# The folders the install makes, listed beside its manifest, so that the uninstall takes them away.
INSTALL_FOLDERS = $(BUILD)/install_folders.txt

# Builds first, except in a build folder of another user (under sudo): root must not leave its
# own files in there. Installed executables are stripped: the build keeps its debug information.
install:
	@if [ ! -e $(BUILD) ] || [ -O $(BUILD) ]; then $(MAKE) --no-print-directory build; \
	elif [ ! -x $(BUILD)/src/app/kestrova ]; then echo "Run make build as yourself first"; exit 1; fi
	scripts/install-folders record $(INSTALL_FOLDERS) $(PREFIX) $(BUILD)
	scripts/desktop-defaults keep $(PREFIX) packaging/kestrova.desktop
	cmake --install $(BUILD) --prefix $(PREFIX) --strip
	$(refresh-desktop)

# Stops the reminders timer (where the user has a systemd of their own), gives the programs that
# opened photos and PDFs before the install back their place, removes exactly the files the last
# install listed in its manifest, then our own empty folders and those the install made.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "Nothing to uninstall: $(BUILD)/install_manifest.txt is missing"; exit 1; }
	-@systemctl --user disable --now kestrova-reminders.timer 2>/dev/null || true
	scripts/desktop-defaults restore $(PREFIX)
	xargs -d '\n' rm -f -- < $(BUILD)/install_manifest.txt
	@# Our own folders (share/kestrova, libexec/kestrova) go too once they are empty.
	-sed -n 's|^\(.*/kestrova\)/.*$$|\1|p' $(BUILD)/install_manifest.txt | sort -u \
		| xargs -r -d '\n' -I{} find {} -depth -type d -empty -delete 2>/dev/null
	$(refresh-desktop)
	scripts/install-folders remove $(INSTALL_FOLDERS)

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_BENCH) $(BUILD_FUZZ)
