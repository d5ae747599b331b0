# The user's entry points. Each installs what is missing first.
BUILD_DIR := build
JOBS := $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release -DDIFFRACTION_WERROR=ON

PREFIX ?= /usr/local

WEB_DIR := build-web

.PHONY: build run test bench web web-build install clean

build:
	bash tools/install-deps.sh build
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/diffraction

test:
	bash tools/install-deps.sh test
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	@# Every unit test again, built with AddressSanitizer and UBSan.
	cmake -S . -B $(BUILD_DIR)/sanitized $(CMAKE_FLAGS) -DDIFFRACTION_SANITIZE=ON -DDIFFRACTION_BENCH=OFF
	cmake --build $(BUILD_DIR)/sanitized -j $(JOBS) --target diffraction_tests diffraction_sdl_tests
	ctest --test-dir $(BUILD_DIR)/sanitized --output-on-failure -j $(JOBS) -L unit
	@# The browser version in headless Chromium.
	$(MAKE) --no-print-directory web-build
	cd tests/web && npm ci --no-audit --no-fund
	cd tests/web && DIFFRACTION_WEB_DIR=$(CURDIR)/$(WEB_DIR) \
	  DIFFRACTION_SNAPSHOT=$(CURDIR)/$(BUILD_DIR)/diffraction-snapshot node --test

bench:
	bash tools/install-deps.sh bench
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	@# The idle-poll benchmark needs a window: a private X server when there is no display.
	if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./$(BUILD_DIR)/diffraction-bench; \
	else xvfb-run -a ./$(BUILD_DIR)/diffraction-bench; fi

# The browser version: $(WEB_DIR)/index.html with index.js and index.wasm.
web:
	bash tools/install-deps.sh web
	$(MAKE) --no-print-directory web-build

web-build:
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target diffraction_platform_common
	bash platform/web/build.sh $(CURDIR) $(BUILD_DIR)/generated/font_glyphs.cc $(WEB_DIR)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD_DIR) $(WEB_DIR)
