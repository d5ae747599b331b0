# The user's entry points. Each installs what is missing first.
BUILD_DIR := build
WEB_DIR := build-web
JOBS := $(shell nproc 2>/dev/null || echo 2)
# A user's build: the program alone, and a new compiler's new warning is no
# error. Tests, CI and the benchmarks turn warnings into errors.
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
STRICT_FLAGS := -DDIFFRACTION_WERROR=ON
# Which packages tools/install-deps.sh installs, and what else is built;
# each entry point sets its own.
DEPS := build
MODE_FLAGS := -DDIFFRACTION_WERROR=OFF -DDIFFRACTION_TESTS=OFF -DDIFFRACTION_BENCH=OFF

PREFIX ?= /usr/local

.PHONY: build run check test test-suites lint bench web web-build install uninstall deb clean

# Configures and builds $(BUILD_DIR); the other entry points build on it.
build:
	bash tools/install-deps.sh $(DEPS)
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) $(MODE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/diffraction

# The unit tests alone, in seconds, in the build that make test builds.
check: DEPS := test
check: MODE_FLAGS := $(STRICT_FLAGS) -DDIFFRACTION_TESTS=ON -DDIFFRACTION_BENCH=ON
check: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) -L unit

# The format, clang-tidy's checks and shellcheck (tools/lint.sh).
lint:
	bash tools/install-deps.sh test
	bash tools/lint.sh

test: DEPS := test
test: MODE_FLAGS := $(STRICT_FLAGS) -DDIFFRACTION_TESTS=ON -DDIFFRACTION_BENCH=ON
# The cases against the real window mostly wait for the paced scan, so more
# run at a time than there are cores (but not so many that a slow machine
# falls behind the pace).
DESKTOP_JOBS := $(shell n=$(JOBS); echo $$(( n <= 2 ? 4 : 8 )))
test: build
	@# The linters at the lowest priority beside the tests, which mostly wait
	@# for the paced scan; their findings once both are done.
	nice -n 19 bash tools/lint.sh > $(BUILD_DIR)/lint.log 2>&1 & lint=$$!; \
	$(MAKE) --no-print-directory test-suites; tested=$$?; \
	wait $$lint; linted=$$?; cat $(BUILD_DIR)/lint.log; [ $$tested = 0 ] && [ $$linted = 0 ]

# make test's tests, on the build that it made.
test-suites:
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) -LE desktop
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(DESKTOP_JOBS) -L desktop
	@# The unit tests and the desktop cases again, built with AddressSanitizer
	@# and UBSan: any finding in the program's code fails them.
	cmake -S . -B $(BUILD_DIR)/sanitized $(CMAKE_FLAGS) $(STRICT_FLAGS) -DDIFFRACTION_TESTS=ON \
	  -DDIFFRACTION_SANITIZE=ON -DDIFFRACTION_BENCH=OFF
	cmake --build $(BUILD_DIR)/sanitized -j $(JOBS)
	ctest --test-dir $(BUILD_DIR)/sanitized --output-on-failure -j $(JOBS) -L unit
	ctest --test-dir $(BUILD_DIR)/sanitized --output-on-failure -j $(DESKTOP_JOBS) -L desktop
	@# The browser version in headless Chromium and Firefox; the tests'
	@# packages fetched while it builds.
	cd tests/web && npm ci --no-audit --no-fund > $(abspath $(BUILD_DIR))/npm.log 2>&1 & npm=$$!; \
	$(MAKE) --no-print-directory web-build; built=$$?; \
	wait $$npm; fetched=$$?; cat $(BUILD_DIR)/npm.log; [ $$built = 0 ] && [ $$fetched = 0 ]
	@# The page's scripts and their tests, by ESLint (its settings beside them).
	cd tests/web && npm run --silent lint
	cd tests/web && DIFFRACTION_WEB_DIR=$(CURDIR)/$(WEB_DIR) \
	  DIFFRACTION_SNAPSHOT=$(CURDIR)/$(BUILD_DIR)/diffraction-snapshot node --test

bench: DEPS := bench
bench: MODE_FLAGS := $(STRICT_FLAGS) -DDIFFRACTION_TESTS=OFF -DDIFFRACTION_BENCH=ON
bench: build
	@# The idle-poll benchmark needs a window: a private X server when there is no display.
	if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./$(BUILD_DIR)/diffraction-bench; \
	else xvfb-run -a ./$(BUILD_DIR)/diffraction-bench; fi

# The browser version: $(WEB_DIR)/index.html with index.js and index.wasm.
web: DEPS := web
web: build
	$(MAKE) --no-print-directory web-build

# The same CMake project built with Emscripten in $(BUILD_DIR)/web; the font
# and the icons are made by the native build's tools.
web-build:
	cmake --build $(BUILD_DIR) -j $(JOBS) --target make_font diffraction-snapshot
	NODE_PATH=$${NODE_PATH:-/usr/share/nodejs} emcmake cmake -S . -B $(BUILD_DIR)/web \
	  $(CMAKE_FLAGS) $(STRICT_FLAGS) -DDIFFRACTION_HOST_BUILD=$(CURDIR)/$(BUILD_DIR) \
	  -DDIFFRACTION_WEB_OUTPUT=$(CURDIR)/$(WEB_DIR)
	NODE_PATH=$${NODE_PATH:-/usr/share/nodejs} cmake --build $(BUILD_DIR)/web -j $(JOBS)

# The default prefix, /usr/local, needs root (sudo make install); for one
# user: make install PREFIX=$$HOME/.local. Root only copies what the user's
# `make build` built: a build as root would leave files in $(BUILD_DIR) that
# the user could no longer overwrite. The install's list of files is handed
# back to the build tree's owner. The list that make uninstall reads is kept
# in PREFIX itself (share/diffraction/), so that it outlives make clean.
install:
	@if [ "$$(id -u)" != 0 ]; then $(MAKE) --no-print-directory build; \
	elif [ ! -x $(BUILD_DIR)/diffraction ]; then \
	  echo "Construisez d'abord le programme, sans sudo : make build" >&2; exit 1; fi
	cmake -DBUILD=$(BUILD_DIR) -DPREFIX=$(abspath $(PREFIX)) -P tools/install.cmake
	@if [ "$$(id -u)" = 0 ]; then \
	  chown --reference=$(BUILD_DIR) $(BUILD_DIR)/install_manifest.txt; fi

# Removes what the installs put in PREFIX (the same PREFIX as for them), with
# or without the build tree.
uninstall:
	cmake -DMANIFEST=$(CURDIR)/$(BUILD_DIR)/install_manifest.txt -DPREFIX=$(abspath $(PREFIX)) \
	  -P tools/uninstall.cmake

# The Debian package, in $(BUILD_DIR)/deb, checked by lintian.
deb:
	bash tools/install-deps.sh deb
	bash tools/make-deb.sh $(BUILD_DIR)/deb

clean:
	rm -rf $(BUILD_DIR) $(WEB_DIR)
